#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class QComboBox;
class QTableView;
class SqueezeMode;
class SqueezeModeTableModel;

// The compression-modes tab of the preferences: a table that edits title, resolution and
// quality of the engine's global mode list in place, buttons to add, remove and reset modes,
// and the pop-up of the default mode (the setting "SqueezeMode") that added pages get. Every
// change saves the whole list (Settings::storeSqueezeModes) and rebuilds the pop-up.
//
// `modes` holds one row per mode of the global list, position for position; it is rebuilt
// each time the tab is about to be shown, so changes of the list made elsewhere show up.
// Main thread only.
class SqueezeTab : public QWidget {
    Q_OBJECT

public:
    using Modes = QList<std::shared_ptr<SqueezeMode>>;
    // One item of the default-mode pop-up: its title and the id it stands for ("Original"
    // stands for none).
    struct MenuItem {
        QString title;
        QVariant representedObject;
    };

    explicit SqueezeTab(QWidget* parent = nullptr);
    ~SqueezeTab() override;

    const Modes& modes() const { return modes_; }
    // Replaces the rows as one change.
    void setModes(Modes modes);

    QComboBox* defaultModeButton() const { return defaultModeButton_; }
    QTableView* tableView() const { return tableView_; }
    SqueezeModeTableModel* arrayController() const { return arrayController_; }
    // The selected row, -1 when none is.
    int selectionIndex() const;
    void setSelectionIndex(int row);

    // "Original", then one item per mode of the global list, titles localised.
    QList<MenuItem> defaultModeButtonMenu() const;

    // Saves the list and rebuilds the pop-up; the rows call it after every edit.
    virtual void updateModes();
    // Appends a mode "Unnamed" (300 dpi, 80 %) with a new id.
    virtual void doAdd(QObject* sender = nullptr);
    // Removes the selected mode; removing the last one brings back the presets.
    virtual void doRemove(QObject* sender = nullptr);
    // Rows and pop-up from the global list; the pop-up shows the default mode.
    virtual void reloadModes();

public slots:
    // The presets in place of the list.
    void doReset();
    void doOpenHelp();

signals:
    void modesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setDefaultModeButtonMenu(const QList<MenuItem>& items);

    Modes modes_;
    QComboBox* defaultModeButton_;
    QTableView* tableView_;
    SqueezeModeTableModel* arrayController_;
};
