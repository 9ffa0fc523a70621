/*
 * Builds the widget's contents from its generated interface class.
 */
#include "MainController/Welcome.h"

#include "ui_Welcome.h"

Welcome::Welcome(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Welcome>()) {
    ui_->setupUi(this);
}

Welcome::~Welcome() = default;
