#pragma once

#include <QProgressBar>

// A determinate bar with fractional maximum and value (QProgressBar counts in whole steps):
// the bar runs in hundredths of a step.
class ProgressIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressIndicator(QWidget* parent = nullptr);

    double maxValue() const { return maxValue_; }
    void setMaxValue(double maxValue);
    double doubleValue() const { return doubleValue_; }
    void setDoubleValue(double value);

private:
    void apply();

    double maxValue_ = 0;
    double doubleValue_ = 0;
};
