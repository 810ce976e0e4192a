// Tavrolin: a static text, always plain text, with mouse events.
#include "framework/Label.h"

#include "framework/private/RectControlPrivate.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Hands the QLabel's mouse events to the label's events, while the label exists.
class LabelMouseFilter : public ControlBridge {
  public:
    using ControlBridge::ControlBridge;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto at = static_cast<QMouseEvent*>(event)->position().toPoint();
            Raise([&](Label& label, std::shared_ptr<Label> self) {
                label.MouseDown.Raise(std::move(self), at.x(), at.y());
            });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (widget->isVisible())
                Raise([&](Label& label, std::shared_ptr<Label> self) {
                    label.MouseUp.Raise(std::move(self), at.x(), at.y());
                });
            return true;
        }
        case QEvent::MouseMove: {
            const auto at = static_cast<QMouseEvent*>(event)->position().toPoint();
            Raise([&](Label& label, std::shared_ptr<Label> self) {
                label.MouseMove.Raise(std::move(self), at.x(), at.y());
            });
            return false;
        }
        default:
            return false;
        }
    }

  private:
    // Raises one of the label's events with the label as its sender, inside the dispatch
    // boundary: even taking the label's reference may throw.
    template <class Raising> void Raise(const Raising& raising) const {
        auto* label = static_cast<Label*>(Control());
        if (!label)
            return;
        RunHandler([&] {
            // Holds the label for as long as its handlers run.
            auto self = std::static_pointer_cast<Label>(label->shared_from_this());
            raising(*label, std::move(self));
        });
    }
};

// The layouts were drawn where a point is 1/72 inch and a pixel too, so a size in points is as
// many pixels of the window's coordinates; a 96-dpi screen would otherwise make the text a
// third larger than the label that holds it.
void ApplyTextSize(QLabel* label, float points) {
    QFont font = label->font();
    if (points > 0)
        font.setPixelSize(qRound(points));
    label->setFont(font);
}

} // namespace

Label::Label() = default;

QWidget* Label::NewWidget() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setMouseTracking(true);
    label->hide();
    auto* filter = new LabelMouseFilter(this, label);
    Impl().bridge = filter;
    label->installEventFilter(filter);
    ApplyTextSize(label, textSize_);
    return label;
}

PropertyTable Label::Table(const Properties& p) {
    PropertyTable table = TableHead(p);
    table.insert(table.end(), {{"Text", p.Text},
                               {"TextAlign", p.TextAlign},
                               {"TextColor", p.TextColor},
                               {"Multiline", p.Multiline},
                               {"Enabled", p.Enabled},
                               {"Visible", p.Visible},
                               {"Selectable", p.Selectable},
                               {"Transparent", p.Transparent},
                               {"HelpTag", p.HelpTag},
                               {"AutoDeactivate", p.AutoDeactivate},
                               {"TextFont", p.TextFont},
                               {"Bold", p.Bold},
                               {"Italic", p.Italic},
                               {"Underline", p.Underline},
                               {"DataSource", p.DataSource},
                               {"DataField", p.DataField},
                               {"InitialParent", p.InitialParent}});
    return table;
}

void Label::TextSize(float points) {
    textSize_ = points;
    if (auto* label = Impl().As<QLabel>())
        ApplyTextSize(label, points);
}

void Label::ApplyProperty(const std::string& name, const PropertyValue& value) {
    RectControl::ApplyProperty(name, value);
    auto* label = Impl().As<QLabel>();
    if (!label)
        return;
    if (name == "Text") {
        // A carriage return starts a new line, as on the platform the texts were written for.
        label->setText(QString::fromStdString(std::get<std::string>(value))
                           .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                           .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    } else if (name == "TextAlign" || name == "Multiline") {
        const int align = TextAlign();
        const Qt::Alignment horizontal = align == 1   ? Qt::AlignHCenter
                                         : align == 2 ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        label->setAlignment(horizontal | (Multiline() ? Qt::AlignTop : Qt::AlignVCenter));
        label->setWordWrap(Multiline());
    } else if (name == "TextColor") {
        const Color color = std::get<Color>(value);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(color.Red, color.Green, color.Blue));
        label->setPalette(palette);
    } else if (name == "Bold" || name == "Italic" || name == "Underline") {
        QFont font = label->font();
        font.setBold(Bold());
        font.setItalic(Italic());
        font.setUnderline(BooleanProperty("Underline"));
        label->setFont(font);
    }
}
