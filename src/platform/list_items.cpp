// List items of rings, combo boxes (QComboBox) and list boxes (QListWidget). Each item
// has a label and an int value kept in Qt::UserRole. Changes made here are the
// program's: they raise no events.

#include <string>

#include <QAnyStringView>
#include <QComboBox>
#include <QListWidget>

#include "platform/control_info.h"
#include "platform/controls.h"
#include "platform/registry.h"

using namespace platform_detail;

namespace {

// A list control seen through one interface, whichever Qt class it is.
struct ListControl {
    // FindList sets exactly one of these two. Every method uses combo when it is set and otherwise
    // dereferences list, so a ListControl with neither set must not be used.
    QComboBox* combo = nullptr;
    QListWidget* list = nullptr;

    int Count() const { return combo != nullptr ? combo->count() : list->count(); }
    QString Label(int i) const {
        // item(i) is only valid for 0..Count()-1, so callers check the index before reading.
        return combo != nullptr ? combo->itemText(i) : list->item(i)->text();
    }
    int Value(int i) const {
        // An item whose UserRole holds no int reads as 0.
        return combo != nullptr ? combo->itemData(i, Qt::UserRole).toInt()
                                : list->item(i)->data(Qt::UserRole).toInt();
    }
    int Current() const { return combo != nullptr ? combo->currentIndex() : list->currentRow(); }
    void SetCurrent(int i) const {
        combo != nullptr ? combo->setCurrentIndex(i) : list->setCurrentRow(i);
    }
    void Insert(int i, const QString& label, int value) const {
        if (combo != nullptr) {
            // The value becomes the item's data under Qt::UserRole, the role Value reads back.
            combo->insertItem(i, label, value);
        } else {
            auto* item = new QListWidgetItem(label);
            item->setData(Qt::UserRole, value);
            // The list widget takes ownership of the new item.
            list->insertItem(i, item);
        }
    }
    void Replace(int i, const QString& label, int value) const {
        if (combo != nullptr) {
            combo->setItemText(i, label);
            combo->setItemData(i, value, Qt::UserRole);
        } else {
            list->item(i)->setText(label);
            list->item(i)->setData(Qt::UserRole, value);
        }
    }
    void Remove(int i) const {
        if (combo != nullptr) {
            combo->removeItem(i);
        } else {
            // takeItem only detaches the item, so it is deleted here.
            delete list->takeItem(i);
        }
    }
};

// Rings and editable combos are seen as QComboBox, list boxes as QListWidget, and any other
// control gives UIE_BAD_VALUE_TYPE. out is filled only on UIE_OK.
int FindList(int panel, int control, ListControl& out) {
    QWidget* w = nullptr;
    if (const int rc = FindControl(panel, control, w); rc != UIE_OK) {
        return rc;
    }
    switch (KindOf(w)) {
    case ControlKind::Ring:
    case ControlKind::EditableCombo:
        out.combo = static_cast<QComboBox*>(w);
        return UIE_OK;
    case ControlKind::ListBox:
        out.list = static_cast<QListWidget*>(w);
        return UIE_OK;
    default:
        return UIE_BAD_VALUE_TYPE;
    }
}

} // namespace

int InsertListItem(int panel, int control, int index, const std::string& label, int value) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    const int count = lc.Count();
    if (index == -1) {
        // -1 appends: with 3 items the new one goes to index 3. An index equal to count is allowed
        // for the same reason.
        index = count;
    }
    if (index < 0 || index > count) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    // Kept alive across the insert so that the change counts as the program's and raises no event.
    ProgramChange change;
    lc.Insert(index, QString::fromStdString(label), value);
    return UIE_OK;
}

int ReplaceListItem(int panel, int control, int index, const std::string& label, int value) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    if (index < 0 || index >= lc.Count()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    ProgramChange change;
    lc.Replace(index, QString::fromStdString(label), value);
    return UIE_OK;
}

int DeleteListItem(int panel, int control, int index, int count) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    const int total = lc.Count();
    if (index < 0 || index >= total) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    if (count == -1) {
        // -1 removes to the end: with 5 items and index 2, count becomes 3 and items 2 to 4 go.
        count = total - index;
    }
    // A count of 0 passes and removes nothing.
    if (count < 0 || index + count > total) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    ProgramChange change;
    for (int i = 0; i < count; ++i) {
        // Later items shift down after each removal, so the same index is removed count times.
        lc.Remove(index);
    }
    return UIE_OK;
}

int GetNumListItems(int panel, int control, int& count) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    count = lc.Count();
    return UIE_OK;
}

int GetIndexFromValue(int panel, int control, int& index, int value) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    // -1 marks no match and still returns UIE_OK; with duplicate values the lowest index wins.
    index = -1;
    for (int i = 0; i < lc.Count(); ++i) {
        if (lc.Value(i) == value) {
            index = i;
            break;
        }
    }
    return UIE_OK;
}

int GetIndexFromLabel(int panel, int control, int& index, const std::string& label) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    index = -1;
    // The label is compared as UTF-8 against each QString without converting it, and the match is
    // exact and case-sensitive.
    const QUtf8StringView wanted(label.data(), label.size());
    for (int i = 0; i < lc.Count(); ++i) {
        if (QAnyStringView::equal(lc.Label(i), wanted)) {
            index = i;
            break;
        }
    }
    return UIE_OK;
}

int GetLabelFromIndex(int panel, int control, int index, std::string& label) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    if (index < 0 || index >= lc.Count()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    label = lc.Label(index).toStdString();
    return UIE_OK;
}

int GetCtrlIndex(int panel, int control, int& index) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    // Qt gives -1 when nothing is selected, so the index can be -1.
    index = lc.Current();
    return UIE_OK;
}

int SetCtrlIndex(int panel, int control, int index) {
    ListControl lc;
    if (const int rc = FindList(panel, control, lc); rc != UIE_OK) {
        return rc;
    }
    if (index < 0 || index >= lc.Count()) {
        return UIE_INDEX_OUT_OF_RANGE;
    }
    // Nothing is set when the index is already current, so an unchanged selection is left alone.
    if (lc.Current() != index) {
        ProgramChange change;
        lc.SetCurrent(index);
    }
    return UIE_OK;
}
