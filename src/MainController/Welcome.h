#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class Welcome;
}

// The view a document window shows while it has no pages: how to add them, and a button for
// each add command (named after the command: "doAddFromFiles", "paste", ...). It has no
// behaviour of its own; its view comes from its interface file.
class Welcome : public QWidget {
    Q_OBJECT
public:
    explicit Welcome(QWidget* parent = nullptr);
    ~Welcome() override;

private:
    std::unique_ptr<Ui::Welcome> ui_;
};
