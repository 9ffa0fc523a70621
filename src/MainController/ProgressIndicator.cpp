#include "MainController/ProgressIndicator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStepsPerUnit = 100;
}

ProgressIndicator::ProgressIndicator(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, 0);
    apply();
}

void ProgressIndicator::setMaxValue(double maxValue) {
    maxValue_ = maxValue;
    apply();
}

void ProgressIndicator::setDoubleValue(double value) {
    doubleValue_ = value;
    apply();
}

void ProgressIndicator::apply() {
    // A maximum of 0 would turn the bar into a busy indicator; keep it determinate.
    int maximum = std::max(1, int(std::lround(maxValue_ * kStepsPerUnit)));
    setRange(0, maximum);
    setValue(std::clamp(int(std::lround(doubleValue_ * kStepsPerUnit)), 0, maximum));
}
