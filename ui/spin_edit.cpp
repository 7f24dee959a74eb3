// The spin field (see spin_edit.h).
#include "spin_edit.h"

#include <QLineEdit>

#include "form_description.h"

// A Qt spin box whose value lives only in the text of its line edit: validate accepts whatever is
// typed, Value reads it when asked, and the range is applied on a step or when the focus leaves.
TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    SetValue(value);
}

int TSpinEdit::Value() const {
    return quintara::form::SpinFieldValue(text().toStdString());
}

void TSpinEdit::SetValue(int value) {
    lineEdit()->setText(QString::number(value));
}

int TSpinEdit::Clamped(int value) const {
    return value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
}

void TSpinEdit::stepBy(int steps) {
    // Clamped before the step as well as after: with a range of 0 to 15, a typed 99 counts as 15,
    // so one step down gives 14.
    SetValue(Clamped(Clamped(Value()) + steps));
    selectAll();
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (Value() < maxValue_) enabled |= StepUpEnabled;
    if (Value() > minValue_) enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    SetValue(Clamped(Value()));
    QAbstractSpinBox::focusOutEvent(event);
}
