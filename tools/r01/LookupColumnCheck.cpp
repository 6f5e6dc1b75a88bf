/*
 * Steps in between a lookup dialog and its display. The constructor installs a modal runner that
 * calls check on the dialog and either shows it or returns Rejected, and the destructor puts the
 * previous runner back.
 */
#include "r01/LookupColumnCheck.h"

#include "lookup/LookupDialog.h"

#include <QComboBox>

namespace r01tool {

LookupColumnCheck::LookupColumnCheck(int result, int field, bool multi) : result_(result), field_(field), multi_(multi)
{
    // The runner captures this, so the object must stay in place while installed. Dialogs of other
    // kinds are not checked.
    previous_ = lookup::setModalRunner([this](QDialog& dialog) {
        const auto* lookupDialog = qobject_cast<const lookup::LookupDialog*>(&dialog);
        if (lookupDialog)
            problem_ = check(*lookupDialog);
        return problem_.isEmpty() ? dialog.exec() : int(QDialog::Rejected);
    });
}

LookupColumnCheck::~LookupColumnCheck()
{
    lookup::setModalRunner(std::move(previous_));
}

QString LookupColumnCheck::check(const lookup::LookupDialog& dialog) const
{
    const int columns = dialog.cdsMain.fieldCount();
    // The multi-select dialog's first column is the tick column SEL.
    const int resultColumns = multi_ ? columns - 1 : columns;
    if (result_ > resultColumns) {
        return QStringLiteral("--result %1: the statement has %2 column(s)%3")
            .arg(result_)
            .arg(resultColumns)
            .arg(multi_ ? QStringLiteral(" after SEL") : QString());
    }
    // The dialog has selected the search column --field names, or none.
    if (dialog.ComboBox1->currentIndex() < 0) {
        if (multi_)
            return QStringLiteral("--field %1: the search list offers %2 column(s)")
                .arg(field_)
                .arg(dialog.ComboBox1->count());
        if (field_ > columns)
            return QStringLiteral("--field %1: the statement has %2 column(s)").arg(field_).arg(columns);
        // Here the column exists, so field_ - 1 is a valid index as long as --field is at least 1.
        // The one arg(field_) fills both %1.
        return QStringLiteral("--field %1: column %1 is %2, which the search list does not offer")
            .arg(field_)
            .arg(dialog.cdsMain.fields().at(field_ - 1).name);
    }
    return {};
}

} // namespace r01tool
