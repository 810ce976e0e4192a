// Tavrolin: a list of rows of text cells.
#include "framework/Listbox.h"

#include "framework/private/RectControlPrivate.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <utility>

namespace {

// Shows the list's rows, which stay the list's own. The log gains a row every two seconds for
// as long as the network stays insecure, so a row must cost little more than its text, and
// appending one must cost the same however many came before: plain strings, shown by a
// one-column table view whose rows share one fixed height (no per-row layout).
class RowModel : public QAbstractListModel {
  public:
    RowModel(std::shared_ptr<Listbox::Rows> rows, QObject* parent)
        : QAbstractListModel(parent), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(rows_->size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= rows_->size())
            return {};
        const auto& cells = (*rows_)[size_t(index.row())];
        if (cells.empty())
            return QString();
        // A row is one line: line ends inside a cell show as blanks.
        QString text = QString::fromStdString(cells.front());
        text.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }

    void Append(std::vector<std::string> cells) {
        const int row = int(rows_->size());
        beginInsertRows(QModelIndex(), row, row);
        rows_->push_back(std::move(cells));
        endInsertRows();
    }

  private:
    std::shared_ptr<Listbox::Rows> rows_;
};

// A scroll bar that repaints for a new range only when what it shows changes. Once the log
// holds a few screens of rows its handle is as short as it gets and stays at the top, so a row
// appended below the rows shown changes nothing on the screen.
class RowScrollBar : public QScrollBar {
  public:
    RowScrollBar() : QScrollBar(Qt::Vertical) {}

  protected:
    void sliderChange(SliderChange change) override {
        if (change == SliderRangeChange && Look() == shown_)
            return;
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override {
        shown_ = Look();
        QScrollBar::paintEvent(event);
    }

  private:
    // What the bar draws that a new range can change: the handle, and whether either end is
    // reached (the arrows show it).
    struct Appearance {
        QRect handle;
        bool atMinimum = false, atMaximum = false;
        bool operator==(const Appearance&) const = default;
    };

    Appearance Look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum()};
    }

    Appearance shown_{};
};

class ListView : public QTableView {
  public:
    explicit ListView(std::shared_ptr<Listbox::Rows> rows) {
        setVerticalScrollBar(new RowScrollBar);
        setModel(new RowModel(std::move(rows), this));
        horizontalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setTabKeyNavigation(false);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextElideMode(Qt::ElideRight);
        FitRowHeight();
        hide();
    }

    // Appends a row; the next layout repaints only the rows appended since the last one.
    void Append(std::vector<std::string> cells) {
        if (firstAppended_ < 0)
            firstAppended_ = static_cast<RowModel*>(model())->rowCount(QModelIndex());
        static_cast<RowModel*>(model())->Append(std::move(cells));
    }

    // The view lays its items out again, on a timer, after every change to its rows, and then
    // repaints all it shows. With fixed row heights nothing moves when rows are only appended:
    // the scroll bar's range and the new rows where they show are all that change. Anything
    // else that changes the view's size or look repaints it whole by itself.
    void doItemsLayout() override {
        const int first = std::exchange(firstAppended_, -1);
        if (first < 0) {
            QTableView::doItemsLayout();
            return;
        }
        updateGeometries();
        const QRect rows = visualRect(model()->index(first, 0))
                               .united(visualRect(model()->index(model()->rowCount() - 1, 0)));
        const QRect shown = QRect(0, rows.top(), viewport()->width(), rows.height())
                                .intersected(viewport()->rect());
        if (!shown.isEmpty())
            viewport()->update(shown);
    }

  protected:
    void changeEvent(QEvent* event) override {
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            firstAppended_ = -1;
            FitRowHeight();
        }
    }

  private:
    // Every row is one line of text: its height is that of an item with one line.
    void FitRowHeight() {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("Xg");
        const QSize size =
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
        verticalHeader()->setDefaultSectionSize(qMax(1, size.height()));
    }

    int firstAppended_ = -1; // the first row appended since the last layout
};

ListView* View(const RectControlPrivate& control) {
    return dynamic_cast<ListView*>(control.widget.data());
}

} // namespace

Listbox::Listbox() : rows_(std::make_shared<Rows>()) {}

QWidget* Listbox::NewWidget() {
    return new ListView(rows_);
}

void Listbox::AddRow(const std::vector<std::string>& cells) {
    if (auto* view = View(Impl()))
        view->Append(cells);
    else
        rows_->push_back(cells);
}

int32_t Listbox::ListCount() const {
    return int32_t(rows_->size());
}

std::string Listbox::Cell(int32_t row, int32_t column) const {
    if (row < 0 || size_t(row) >= rows_->size() || column < 0)
        return {};
    const auto& cells = (*rows_)[size_t(row)];
    return size_t(column) < cells.size() ? cells[size_t(column)] : std::string();
}

PropertyTable Listbox::Table(const Properties& p) {
    PropertyTable table = TableHead(p);
    table.insert(table.end(), {{"TabStop", p.TabStop},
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
                               {"InitialParent", p.InitialParent}});
    return table;
}

void Listbox::ApplyProperty(const std::string& name, const PropertyValue& value) {
    RectControl::ApplyProperty(name, value);
    auto* list = Impl().As<QTableView>();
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
