/*
 * Makes the tab's compression modes editable in a table of title, resolution and quality. Cells
 * are read from the tab's SqueezeMode rows, and setData() writes through their setters. The
 * repaint comes back by signal: a setter emits its change signal, and the connection made in
 * modesChanged() turns it into dataChanged for that cell. When the tab replaces its rows,
 * modesChanged() resets the table and renews those connections.
 */
#include "Preferences/Squeeze/SqueezeModeTableModel.h"

#include <QColor>

#include "Kit/VyrLocalize.h"
#include "Preferences/Squeeze/SqueezeMode.h"
#include "Preferences/Squeeze/SqueezeTab.h"

SqueezeModeTableModel::SqueezeModeTableModel(SqueezeTab* tab)
    : QAbstractTableModel(tab),
      tab_(tab),
      headers_{QStringLiteral("Title"), QStringLiteral("Resolution (dpi)"),
               QStringLiteral("Quality (%)")} {
    connect(tab, &SqueezeTab::modesChanged, this, &SqueezeModeTableModel::modesChanged);
    // Called once directly, to connect the rows the tab already holds.
    modesChanged();
}

void SqueezeModeTableModel::modesChanged() {
    beginResetModel();
    // A row object may stay in the list across a reset; without this it would be connected twice
    // and announce each edit twice.
    for (const auto& connection : rowConnections_) disconnect(connection);
    rowConnections_.clear();
    // A row edited by other means than the table shows at once too.
    if (tab_) {
        for (const auto& row : tab_->modes()) {
            SqueezeMode* mode = row.get();
            // The row number is looked up when the signal arrives, not captured, so it is right
            // for the list as it then stands. The captured pointer serves for comparison alone,
            // and a row no longer in the list announces nothing.
            auto changed = [this, mode](Column column) {
                const auto& modes = tab_->modes();
                for (int r = 0; r < modes.size(); ++r)
                    if (modes[r].get() == mode)
                        emit dataChanged(index(r, column), index(r, column));
            };
            rowConnections_ << connect(mode, &SqueezeMode::titleChanged, this,
                                       [=] { changed(TitleColumn); })
                            << connect(mode, &SqueezeMode::dpiChanged, this,
                                       [=] { changed(DpiColumn); })
                            << connect(mode, &SqueezeMode::qualityChanged, this,
                                       [=] { changed(QualityColumn); });
        }
    }
    endResetModel();
}

int SqueezeModeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !tab_ ? 0 : int(tab_->modes().size());
}

int SqueezeModeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SqueezeModeTableModel::data(const QModelIndex& index, int role) const {
    if (!tab_ || !index.isValid() || index.row() >= tab_->modes().size()) return {};
    const SqueezeMode& mode = *tab_->modes()[index.row()];
    // Marks values without refusing them: 0 dpi counts as unusable and 1 does not, while quality
    // is usable from 0 to 100, so 101 is marked. Titles always pass.
    const bool usable = index.column() == DpiColumn       ? mode.isDpiUsable()
                        : index.column() == QualityColumn ? mode.isQualityUsable()
                                                          : true;
    switch (role) {
        // Numbers are returned as int, not as text, for editing as well, so Qt's default delegate
        // offers a spin box.
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (index.column()) {
                case TitleColumn:
                    return mode.title();
                case DpiColumn:
                    return mode.dpi();
                case QualityColumn:
                    return mode.quality();
            }
            break;
        case Qt::ForegroundRole:
            if (!usable) return QColor(Qt::red);
            break;
        case Qt::ToolTipRole:
            if (index.column() == DpiColumn && !usable)
                return lc(QStringLiteral("The resolution should be above 0 dpi."));
            if (index.column() == QualityColumn && !usable)
                return lc(QStringLiteral("The quality should be between 0 and 100 %."));
            break;
        case Qt::TextAlignmentRole:
            if (index.column() != TitleColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
    }
    return {};
}

// Emits no dataChanged itself, since the setter's signal already leads to it. An out-of-range
// number is accepted and returns true; data() then shows it in red.
bool SqueezeModeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !tab_ || !index.isValid() || index.row() >= tab_->modes().size())
        return false;
    // Hold the row: saving may rebuild what the tab shows.
    const std::shared_ptr<SqueezeMode> mode = tab_->modes()[index.row()];
    switch (index.column()) {
        case TitleColumn:
            mode->setTitle(value.toString());
            return true;
        case DpiColumn:
        case QualityColumn: {
            bool ok = false;
            // Text such as "72" converts to 72; "abc" fails, and the edit is refused with the mode
            // untouched.
            const int number = value.toInt(&ok);
            if (!ok) return false;
            if (index.column() == DpiColumn)
                mode->setDpi(number);
            else
                mode->setQuality(number);
            return true;
        }
    }
    return false;
}

Qt::ItemFlags SqueezeModeTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant SqueezeModeTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    // Row headers, other roles and sections out of range fall back to Qt's defaults, such as the
    // plain section number.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

// Callers have to pass Qt::DisplayRole: Qt::EditRole, the default in QAbstractItemModel, is
// refused. A new title stays until it is set again, as resets do not touch headers_.
bool SqueezeModeTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                          const QVariant& value, int role) {
    // The run-time localisation sets the column titles through here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
