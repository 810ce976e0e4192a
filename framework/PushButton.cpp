// Tavrolin: a push button with its Action event.
#include "framework/PushButton.h"

#include "framework/private/RectControlPrivate.h"

#include <QPushButton>

PushButton::PushButton() = default;

QWidget* PushButton::NewWidget() {
    auto* button = new QPushButton;
    // With auto-default off, Qt does not make the button default just because it has focus; only
    // the Default property does.
    button->setAutoDefault(false);
    button->hide();
    auto* bridge = new ControlBridge(this, button);
    Impl().bridge = bridge;
    // The bridge is the connection's context, so Qt drops the connection when the bridge goes; a
    // click after Control() yields null does nothing.
    QObject::connect(button, &QPushButton::clicked, bridge, [bridge] {
        // The static_cast holds because this bridge was made with this PushButton.
        if (auto* control = static_cast<PushButton*>(bridge->Control()))
            control->Push();
    });
    return button;
}

void PushButton::Push() {
    // Inside the dispatch boundary: even taking the button's reference may throw.
    RunHandler([this] {
        // Holds the button for as long as its handlers run.
        auto self = std::static_pointer_cast<PushButton>(shared_from_this());
        Action.Raise(self);
    });
}

PropertyTable PushButton::Table(const Properties& p) {
    // The order matters: ReapplyProperties replays the entries in the order they were first set,
    // and InitialParent comes last.
    PropertyTable table = TableHead(p);
    table.insert(table.end(), {{"TabStop", p.TabStop},
                               {"Caption", p.Caption},
                               {"Default", p.Default},
                               {"Cancel", p.Cancel},
                               {"Enabled", p.Enabled},
                               {"Visible", p.Visible},
                               {"HelpTag", p.HelpTag},
                               {"AutoDeactivate", p.AutoDeactivate},
                               {"ButtonStyle", p.ButtonStyle},
                               {"TextFont", p.TextFont},
                               {"Bold", p.Bold},
                               {"Italic", p.Italic},
                               {"Underline", p.Underline},
                               {"InitialParent", p.InitialParent}});
    return table;
}

void PushButton::ApplyProperty(const std::string& name, const PropertyValue& value) {
    // The base handles geometry, visibility, Enabled, HelpTag and Name; until BuildWidget makes
    // the widget, values are only stored, and ReapplyProperties replays them later.
    RectControl::ApplyProperty(name, value);
    auto* button = Impl().As<QPushButton>();
    if (!button)
        return;
    if (name == "Caption") {
        button->setText(QString::fromStdString(std::get<std::string>(value)));
    } else if (name == "Default") {
        // The window presses its default button on Return; this only draws it so.
        button->setDefault(std::get<bool>(value));
    } else if (name == "TabStop") {
        // Without a tab stop, the button takes focus neither by Tab nor by click.
        button->setFocusPolicy(std::get<bool>(value) ? Qt::StrongFocus : Qt::NoFocus);
    } else if (name == "Bold" || name == "Italic" || name == "Underline") {
        // Any one of the three rebuilds all three from the stored values, so setting Italic after
        // Bold keeps the bold; a style not yet set reads as false.
        QFont font = button->font();
        font.setBold(BooleanProperty("Bold"));
        font.setItalic(BooleanProperty("Italic"));
        font.setUnderline(BooleanProperty("Underline"));
        button->setFont(font);
    }
}
