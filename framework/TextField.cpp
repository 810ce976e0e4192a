// Tavrolin: a one-line text field the user types into.
#include "framework/TextField.h"

#include "framework/private/RectControlPrivate.h"

#include <QLineEdit>

namespace {

// The upper bound handed to setMaxLength both when the widget is made and when LimitText is zero
// or less, so the field has no length cap of its own beyond QLineEdit's storage.
constexpr int kNoLimit = INT_MAX;

// Builds an opaque Qt color from the three 8-bit channels; the alpha stays at Qt's default of 255.
QColor ToQColor(Color color) {
    return QColor(color.Red, color.Green, color.Blue);
}

} // namespace

TextField::TextField() = default;

// The widget starts hidden and with its cap lifted above QLineEdit's default of 32767 characters;
// the property values reach it afterwards through ApplyProperty.
QWidget* TextField::NewWidget() {
    auto* field = new QLineEdit;
    field->setMaxLength(kNoLimit);
    field->hide();
    return field;
}

// Once the widget exists, what the user typed is read from it, since typing does not write back
// into the stored "Text" property; before that, the stored value is all there is.
std::string TextField::Text() const {
    auto* field = Impl().As<QLineEdit>();
    return field ? field->text().toStdString() : StringProperty("Text");
}

// The entries from TableHead come first, so the table's front entry holds the name string that
// Window::CreateControl reads; the field's own entries follow in the order listed.
PropertyTable TextField::Table(const Properties& p) {
    PropertyTable table = TableHead(p);
    table.insert(table.end(), {{"TabStop", p.TabStop},
                               {"Border", p.Border},
                               {"Password", p.Password},
                               {"UseFocusRing", p.UseFocusRing},
                               {"TextColor", p.TextColor},
                               {"BackColor", p.BackColor},
                               {"Enabled", p.Enabled},
                               {"Format", p.Format},
                               {"Visible", p.Visible},
                               {"HelpTag", p.HelpTag},
                               {"AutoDeactivate", p.AutoDeactivate},
                               {"TextFont", p.TextFont},
                               {"Bold", p.Bold},
                               {"Italic", p.Italic},
                               {"Underline", p.Underline},
                               {"CueText", p.CueText},
                               {"Text", p.Text},
                               {"Mask", p.Mask},
                               {"ReadOnly", p.ReadOnly},
                               {"LimitText", p.LimitText},
                               {"AcceptTabs", p.AcceptTabs},
                               {"Alignment", p.Alignment},
                               {"AutomaticallyCheckSpelling", p.AutomaticallyCheckSpelling},
                               {"DataSource", p.DataSource},
                               {"DataField", p.DataField},
                               {"InitialParent", p.InitialParent}});
    return table;
}

// The base class handles the shared properties first; with no widget yet the call ends there. Each
// std::get throws std::bad_variant_access when the value holds another type than the property's.
void TextField::ApplyProperty(const std::string& name, const PropertyValue& value) {
    RectControl::ApplyProperty(name, value);
    auto* field = Impl().As<QLineEdit>();
    if (!field)
        return;
    if (name == "Text") {
        field->setText(QString::fromStdString(std::get<std::string>(value)));
    } else if (name == "Border") {
        field->setFrame(std::get<bool>(value));
    } else if (name == "Password") {
        field->setEchoMode(std::get<bool>(value) ? QLineEdit::Password : QLineEdit::Normal);
    } else if (name == "ReadOnly") {
        field->setReadOnly(std::get<bool>(value));
    } else if (name == "LimitText") {
        // A positive limit is passed on as is, e.g. 10 gives setMaxLength(10) and cuts longer text
        // to 10 characters; 0 or a negative value gives kNoLimit.
        const int32_t limit = std::get<int32_t>(value);
        field->setMaxLength(limit > 0 ? limit : kNoLimit);
    } else if (name == "CueText") {
        field->setPlaceholderText(QString::fromStdString(std::get<std::string>(value)));
    } else if (name == "TextColor" || name == "BackColor") {
        // Both colors are read from the stored properties rather than from value, so changing
        // either one reapplies the other unchanged instead of resetting it.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, ToQColor(ColorProperty("TextColor")));
        palette.setColor(QPalette::Base, ToQColor(ColorProperty("BackColor")));
        field->setPalette(palette);
    } else if (name == "TabStop") {
        // NoFocus also drops the field from Window::ArrangeFocusOrder, which only chains widgets
        // whose focus policy includes Qt::TabFocus.
        field->setFocusPolicy(std::get<bool>(value) ? Qt::StrongFocus : Qt::NoFocus);
    }
}
