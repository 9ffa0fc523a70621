#pragma once

#include <QDialog>

#include <functional>

// "Checking for updates…" with a busy bar and Cancel, while an interactive check runs.
// Not modal; deletes itself when done.
class UpdateCheckingDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateCheckingDialog(std::function<void()> cancel, QWidget* parent = nullptr);

    // Closes without cancelling: the check has its answer.
    void dismiss();

protected:
    void done(int result) override;

private:
    std::function<void()> cancel_;
};
