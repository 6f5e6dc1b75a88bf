/*
 * Shows a column's values in a popup, narrows them as the user types, and sets or clears the
 * proxy's filter on that column. Typed text and values are compared in the same folded form, but
 * the filter gets the value as it stands in values_. refill rebuilds the visible rows and the map
 * listed_, and choose reads that map to find the value behind a row.
 */
#include "lookup/ColumnFilterList.h"

#include "lookup/ColumnFilterProxy.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace lookup {

namespace {

// The text as a search compares it: case folded, accents dropped ("Ação" and "acao" match).
QString folded(const QString& text)
{
    QString plain;
    // Decomposing splits "ç" into "c" and a separate mark, which the loop then leaves out.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain.toCaseFolded();
}

} // namespace

ColumnFilterList::ColumnFilterList(ColumnFilterProxy& proxy, int column, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , proxy_(proxy)
    , column_(column)
    , values_(proxy.valuesOf(column))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    // A popup is a window of its own: it takes the dialog's face only when told.
    if (parent != nullptr)
        setFont(parent->font());
    // Folded once here and kept in step with values_, so the same index serves both lists at each
    // keystroke.
    folded_.reserve(values_.size());
    for (const QString& value : values_)
        folded_ << folded(value);

    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Procurar"));
    search_->setClearButtonEnabled(true);
    search_->installEventFilter(this);
    model_ = new QStringListModel(this);
    list_ = new QListView(this);
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { refill(text); });
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    refill(QString());
    search_->setFocus();
}

QStringList ColumnFilterList::entries() const
{
    return model_->stringList();
}

// Row 0 is kAll whatever is typed, so row n stands for values_.at(listed_[n - 1]). With Ana, Bruno
// and Caio, typing "o" lists Bruno and Caio, listed_ becomes 1, 2, and row 2 leads to Caio.
void ColumnFilterList::refill(const QString& text)
{
    const QString wanted = folded(text.trimmed());
    const bool filtered = proxy_.filters().contains(column_);
    QStringList entries{QLatin1String(kAll)};
    listed_.clear();
    // Without text or filter the kAll row is current. Otherwise the loop looks for a row, and if
    // none fits, -1 falls back to row 0, where Enter clears the column's filter.
    int current = wanted.isEmpty() && !filtered ? 0 : -1;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (!wanted.isEmpty() && !folded_.at(i).contains(wanted))
            continue;
        // entries does not hold this value yet, so its size is the row the value is about to get.
        if (current < 0 && (!wanted.isEmpty() || values_.at(i) == proxy_.filters().value(column_)))
            current = static_cast<int>(entries.size());
        // An empty value is shown as kEmpty, while choose still hands the empty text itself to the
        // proxy.
        entries << (values_.at(i).isEmpty() ? QLatin1String(kEmpty) : values_.at(i));
        listed_.push_back(i);
    }
    model_->setStringList(entries);
    // Enter takes the first value found, or the one the grid is filtered by.
    const QModelIndex row = model_->index(current < 0 ? 0 : current, 0);
    list_->setCurrentIndex(row);
    list_->scrollTo(row);
}

void ColumnFilterList::choose(int row)
{
    // A row of -1, when the list has no current entry, changes nothing and leaves the popup open.
    if (row == 0)
        proxy_.clearColumnFilter(column_);
    else if (row > 0 && static_cast<std::size_t>(row) <= listed_.size())
        proxy_.setColumnFilter(column_, values_.at(listed_[static_cast<std::size_t>(row) - 1]));
    else
        return;
    close();
}

void ColumnFilterList::moveCurrent(int rows)
{
    const int last = model_->rowCount() - 1;
    // Stops at both ends instead of wrapping round; the kAll row keeps last from falling below 0.
    const QModelIndex row = model_->index(std::clamp(list_->currentIndex().row() + rows, 0, last), 0);
    list_->setCurrentIndex(row);
    list_->scrollTo(row);
}

int ColumnFilterList::pageRows() const
{
    // A page keeps one row of the previous one in view: 200 pixels with rows of 20 give 9. The
    // inner max prevents a division by zero, the outer one makes a page move at least one row.
    return std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)) - 1);
}

bool ColumnFilterList::eventFilter(QObject* watched, QEvent* event)
{
    // Keys handled here return true and never reach the search box; the rest go on to it as normal
    // typing.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(list_->currentIndex().row());
            return true;
        // The list's keys work from the search box, which keeps the focus for typing.
        case Qt::Key_Up:
            moveCurrent(-1);
            return true;
        case Qt::Key_Down:
            moveCurrent(1);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(-pageRows());
            return true;
        case Qt::Key_PageDown:
            moveCurrent(pageRows());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace lookup
