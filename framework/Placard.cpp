// Tavrolin: a raised panel that other controls lie on, and a separator line.
#include "framework/Placard.h"

#include "framework/private/RectControlPrivate.h"

#include <QFrame>

namespace {

QFrame* NewFrame(QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    frame->hide();
    return frame;
}

PropertyTable CommonTable(const Placard::Properties& p) {
    PropertyTable table = RectControl::TableHead(p);
    table.insert(table.end(), {{"TabStop", p.TabStop},
                               {"InitialParent", p.InitialParent},
                               {"Visible", p.Visible},
                               {"HelpTag", p.HelpTag},
                               {"AutoDeactivate", p.AutoDeactivate},
                               {"Enabled", p.Enabled}});
    return table;
}

} // namespace

Placard::Placard() = default;

QWidget* Placard::NewWidget() {
    return NewFrame(QFrame::Panel, QFrame::Raised);
}

PropertyTable Placard::Table(const Properties& p) {
    auto table = CommonTable(p);
    table.push_back({"Value", p.Value});
    return table;
}

Separator::Separator() = default;

QWidget* Separator::NewWidget() {
    // A plain line in the palette's mid tone: a sunken line needs two pixel rows and would
    // show only its light half in a separator one row high.
    auto* frame = NewFrame(QFrame::HLine, QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Mid));
    frame->setPalette(palette);
    return frame;
}

PropertyTable Separator::Table(const Properties& p) {
    return CommonTable(p);
}
