// Tavrolin: a list of rows of text cells.
#include "framework/Listbox.h"

#include "framework/private/RectControlPrivate.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

QTreeWidget* NewListWidget() {
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setUniformRowHeights(true);
    list->setColumnCount(1);
    list->header()->setStretchLastSection(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->hide();
    return list;
}

} // namespace

Listbox::Listbox() : RectControl(std::make_unique<RectControlPrivate>(NewListWidget())) {}

void Listbox::AddRow(const std::vector<std::string>& cells) {
    auto* list = _Private().As<QTreeWidget>();
    if (!list)
        return;
    auto* item = new QTreeWidgetItem;
    for (size_t column = 0; column < cells.size(); ++column) {
        // A row is one line: line ends inside a cell show as blanks.
        QString text = QString::fromStdString(cells[column]);
        text.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        item->setText(int(column), text);
        item->setData(int(column), Qt::UserRole, QString::fromStdString(cells[column]));
    }
    list->addTopLevelItem(item);
}

int32_t Listbox::ListCount() const {
    auto* list = _Private().As<QTreeWidget>();
    return list ? list->topLevelItemCount() : 0;
}

std::string Listbox::Cell(int32_t row, int32_t column) const {
    auto* list = _Private().As<QTreeWidget>();
    auto* item = list ? list->topLevelItem(row) : nullptr;
    return item ? item->data(column, Qt::UserRole).toString().toStdString() : std::string();
}

PropertyTable Listbox::Table(const Properties& p) {
    return {{"Name", p.Name},
            {"Index", p.Index},
            {"Left", p.Left},
            {"Top", p.Top},
            {"Width", p.Width},
            {"Height", p.Height},
            {"LockLeft", p.LockLeft},
            {"LockTop", p.LockTop},
            {"LockRight", p.LockRight},
            {"LockBottom", p.LockBottom},
            {"TabPanelIndex", p.TabPanelIndex},
            {"TabIndex", p.TabIndex},
            {"TabStop", p.TabStop},
            {"Visible", p.Visible},
            {"HelpTag", p.HelpTag},
            {"AutoDeactivate", p.AutoDeactivate},
            {"Enabled", p.Enabled},
            {"Border", p.Border},
            {"ColumnCount", p.ColumnCount},
            {"ColumnWidths", p.ColumnWidths},
            {"HasHeading", p.HasHeading},
            {"UseFocusRing", p.UseFocusRing},
            {"InitialValue", p.InitialValue},
            {"HeadingIndex", p.HeadingIndex},
            {"ScrollbarHorizontal", p.ScrollbarHorizontal},
            {"ScrollBarVertical", p.ScrollBarVertical},
            {"GridLinesHorizontal", p.GridLinesHorizontal},
            {"GridLinesVertical", p.GridLinesVertical},
            {"DefaultRowHeight", p.DefaultRowHeight},
            {"_ScrollWidth", p._ScrollWidth},
            {"TextFont", p.TextFont},
            {"Bold", p.Bold},
            {"Italic", p.Italic},
            {"Underline", p.Underline},
            {"Hierarchical", p.Hierarchical},
            {"EnableDrag", p.EnableDrag},
            {"EnableDragReorder", p.EnableDragReorder},
            {"RequiresSelection", p.RequiresSelection},
            {"SelectionType", p.SelectionType},
            {"ColumnsResizable", p.ColumnsResizable},
            {"AutoHideScrollbars", p.AutoHideScrollbars},
            {"DataSource", p.DataSource},
            {"DataField", p.DataField},
            {"InitialParent", p.InitialParent}};
}

void Listbox::ApplyProperty(const std::string& name, const PropertyValue& value) {
    RectControl::ApplyProperty(name, value);
    auto* list = _Private().As<QTreeWidget>();
    if (!list)
        return;
    if (name == "ScrollbarHorizontal") {
        list->setHorizontalScrollBarPolicy(std::get<bool>(value) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    } else if (name == "ScrollBarVertical" || name == "AutoHideScrollbars") {
        const bool shown = BooleanProperty("ScrollBarVertical");
        const bool autoHide =
            !HasProperty("AutoHideScrollbars") || BooleanProperty("AutoHideScrollbars");
        list->setVerticalScrollBarPolicy(!shown     ? Qt::ScrollBarAlwaysOff
                                         : autoHide ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOn);
    } else if (name == "Border") {
        list->setFrameShape(std::get<bool>(value) ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (name == "TabStop") {
        list->setFocusPolicy(std::get<bool>(value) ? Qt::StrongFocus : Qt::NoFocus);
    }
}
