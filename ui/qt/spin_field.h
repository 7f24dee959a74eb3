// SpinField: an integer field with up and down buttons and a range. Any text may be typed; text
// that is not an integer reads as 0, and a value outside the range becomes the nearer limit when
// the focus leaves the field.
#pragma once

#include <QAbstractSpinBox>

class SpinField : public QAbstractSpinBox {
    Q_OBJECT

public:
    SpinField(int minValue, int maxValue, int value, QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Clamped(int value) const;

    int minValue_;
    int maxValue_;
};
