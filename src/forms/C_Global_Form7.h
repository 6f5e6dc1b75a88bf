#pragma once

#include "dac/ProviderFlags.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QKeyEvent;
class QTableView;
class QToolBar;
class QWidget;

namespace dac {
class FieldSet;
}

// The base window of the framework's report windows: fixed size, centred when shown, a white
// toolbar area at the top for descendants to fill, and one keyboard rule (Enter moves on).
// Sizes are designed at 96 dpi and scaled by the screen's logical dpi (scaled()).
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);
    ~TCF_Global_Form7() override;

    // Makes the client area `width` x `height` designed pixels and fixes the window's size.
    void setClientSize(int width, int height);
    // A length in designed pixels (96 dpi) on this screen.
    int scaled(int designedPixels) const;

    // Each named field (case-insensitive) gets exactly `Flags` and loses its Required mark.
    // An unknown name throws the data-access layer's field-not-found error; the fields named
    // before it keep their new flags.
    static void SetFlagField(dac::FieldSet& DataSet, const QStringList& Field, dac::ProviderFlags Flags);
    // Fields named in `Keys` (case-sensitive) get exactly pfInUpdate, pfInWhere and pfInKey;
    // every other field loses pfInWhere. Unknown names are ignored.
    static void SetFlagKey(dac::FieldSet& DataSet, const QStringList& Keys);

    // The face that stands for "MS Sans Serif" in the window and its buttons, as
    // forms::WindowFont decides it for every window of the module.
    static QString fontFamily();

    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QWidget* Template_Separator1 = nullptr;
    QWidget* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    // The Enter rule, seen before the focused control sees the key (key preview): in a table
    // view the current column moves right (wrapping to 0) and the view still gets the key;
    // anywhere else the key is swallowed and the focus moves to the next control in tab order.
    // Returns true when the key was swallowed.
    bool FormKeyPress(QWidget* focused, QKeyEvent* event);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Places a control at its designed position and size: 96 dpi pixels from the top-left
    // corner of its parent, as the layouts give them (the client area, toolbar included, for the
    // window's own controls; ToolBar1 for the toolbar's buttons).
    void place(QWidget* control, int left, int top, int width, int height) const;
    // A sunken vertical line on ToolBar1, `width` designed pixels wide at `left`, as high as the
    // toolbar's buttons.
    QWidget* addToolBarSeparator(const QString& name, int left, int width);

private:
    static void moveToNextColumn(QTableView& view);
    void layOutToolBarArea();
    void centreOnScreen();

    bool centred_ = false;
};
