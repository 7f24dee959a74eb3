// The spin field (see spin_field.h).
#include "spin_field.h"

#include <QLineEdit>

#include "spin_field_rules.h"

// The text is the only store of the value: Value reads an integer out of it and SetValue writes
// one back without a range check. Typing is never rejected. Stepping and the loss of focus are
// what bring the number within the limits.
SpinField::SpinField(int minValue, int maxValue, int value, QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    SetValue(value);
}

int SpinField::Value() const {
    return quintara::form::SpinFieldValue(text().toStdString());
}

void SpinField::SetValue(int value) {
    lineEdit()->setText(QString::number(value));
}

int SpinField::Clamped(int value) const {
    return value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
}

void SpinField::stepBy(int steps) {
    // Clamped twice: with limits 0 and 15, a typed 500 counts as 15 first, so one step down gives
    // 14.
    SetValue(Clamped(Clamped(Value()) + steps));
    selectAll();
}

QValidator::State SpinField::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void SpinField::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (Value() < maxValue_) enabled |= StepUpEnabled;
    if (Value() > minValue_) enabled |= StepDownEnabled;
    return enabled;
}

void SpinField::focusOutEvent(QFocusEvent* event) {
    // Done before the base handler, which emits editingFinished, so that its listeners read the
    // clamped value.
    SetValue(Clamped(Value()));
    QAbstractSpinBox::focusOutEvent(event);
}
