// Tavrolin: a list of rows of text cells.
#pragma once

#include "framework/RectControl.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

class Listbox : public RectControl {
  public:
    // The label's property table, in its order. Table appends the fields from TabStop on, in this
    // order, after what TableHead gives for the fields before them.
    struct Properties {
        std::string Name{};
        int32_t Index = INT32_MIN;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;
        int32_t TabPanelIndex = 0;
        int32_t TabIndex = 0;
        bool TabStop = true;
        bool Visible = true;
        std::string HelpTag{};
        bool AutoDeactivate = true;
        bool Enabled = true;
        bool Border = true;
        int32_t ColumnCount = 1;
        std::string ColumnWidths{};
        bool HasHeading = false;
        bool UseFocusRing = true;
        std::string InitialValue{};
        int32_t HeadingIndex = -1;
        // True lets the horizontal scroll bar appear as needed; false keeps it off.
        bool ScrollbarHorizontal = false;
        // False keeps the vertical bar off whatever AutoHideScrollbars says. When true, the bar
        // shows as needed if AutoHideScrollbars is true or was never set, and always if it is
        // false.
        bool ScrollBarVertical = true;
        int32_t GridLinesHorizontal = 0;
        int32_t GridLinesVertical = 0;
        int32_t DefaultRowHeight = -1;
        int32_t _ScrollWidth = -1;
        std::string TextFont = "System";
        bool Bold = false, Italic = false, Underline = false;
        bool Hierarchical = false;
        bool EnableDrag = false;
        bool EnableDragReorder = false;
        bool RequiresSelection = false;
        int32_t SelectionType = 0;
        bool ColumnsResizable = false;
        bool AutoHideScrollbars = true;
        std::string DataSource{}, DataField{};
        std::string InitialParent{};
    };
    static PropertyTable Table(const Properties& p);

    // Each row's cells, in order.
    using Rows = std::vector<std::vector<std::string>>;

    // Starts with an empty row store, which the widget shares once it exists.
    Listbox();
    const char* ClassName() const override { return "Listbox"; }

    // Appends a row at the end; its cells hold the texts.
    void AddRow(const std::vector<std::string>& cells);
    // Counts the shared rows, so it is right whether or not the widget exists: rows appended
    // through the view land in the same store.
    int32_t ListCount() const;
    // Returns an empty string for a negative or out-of-range row or column, including a column
    // past the end of a shorter row.
    std::string Cell(int32_t row, int32_t column) const;

  protected:
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;
    // The view reads the shared rows, so rows added before the widget exists show in it.
    QWidget* NewWidget() override;

  private:
    // Shared with the widget that shows them, which may outlive the list by a moment.
    std::shared_ptr<Rows> rows_;
};
