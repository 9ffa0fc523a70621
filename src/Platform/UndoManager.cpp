#include "Platform/UndoManager.h"

#include <algorithm>

namespace Platform {

UndoManager::UndoManager(QObject* parent) : QObject(parent) {}

UndoManager::~UndoManager() = default;

void UndoManager::registerUndo(const void* target, Handler handler) {
    if (!handler) return;
    if (!m_open.empty()) {
        m_open.back().push_back({target, std::move(handler)});
        return;
    }
    closeGroup(Group{{target, std::move(handler)}});
}

void UndoManager::beginUndoGrouping() {
    m_open.emplace_back();
}

void UndoManager::endUndoGrouping() {
    // While undoing or redoing, the bottom group collects the inverse steps: not closable here.
    if (m_open.size() <= floor()) return;
    Group group = std::move(m_open.back());
    m_open.pop_back();
    if (!m_open.empty()) {
        // The outer group undoes the inner one's steps as a unit: last first, like its own.
        Group& outer = m_open.back();
        outer.insert(outer.end(), std::make_move_iterator(group.begin()),
                     std::make_move_iterator(group.end()));
        return;
    }
    closeGroup(std::move(group));
}

void UndoManager::closeGroup(Group group) {
    // Only reached in normal mode: while undoing or redoing, the bottom group stays open.
    if (group.empty()) return;
    m_undo.push_back(std::move(group));
    m_redo.clear();
    ++m_changeCount;
    emit changed();
}

bool UndoManager::canUndo() const {
    return !m_undo.empty() && m_open.empty() && m_mode == Mode::Normal;
}

bool UndoManager::canRedo() const {
    return !m_redo.empty() && m_open.empty() && m_mode == Mode::Normal;
}

bool UndoManager::undo() {
    if (!canUndo()) return false;
    return replay(m_undo, Mode::Undoing);
}

bool UndoManager::redo() {
    if (!canRedo()) return false;
    return replay(m_redo, Mode::Redoing);
}

bool UndoManager::replay(std::vector<Group>& from, Mode mode) {
    Group group = std::move(from.back());
    from.pop_back();

    // Everything the steps register goes into one group, of redo steps when undoing and of
    // undo steps when redoing.
    m_mode = mode;
    m_open.emplace_back();
    struct Restore {
        UndoManager* self;
        ~Restore() {
            self->m_mode = Mode::Normal;
        }
    };
    Group inverse;
    {
        Restore restore{this};
        try {
            for (auto step = group.rbegin(); step != group.rend(); ++step) step->handler();
        } catch (...) {
            m_open.clear();
            throw;
        }
        // A step that began a group and left it open: fold it in.
        while (m_open.size() > floor()) endUndoGrouping();
        inverse = std::move(m_open.back());
        m_open.clear();
    }
    if (!inverse.empty()) {
        if (mode == Mode::Undoing) m_redo.push_back(std::move(inverse));
        else m_undo.push_back(std::move(inverse));
    }
    m_changeCount += mode == Mode::Undoing ? -1 : 1;
    emit changed();
    return true;
}

void UndoManager::removeAllActions() {
    m_undo.clear();
    m_redo.clear();
    emit changed();
}

void UndoManager::removeAllActions(const void* target) {
    auto prune = [target](std::vector<Group>& stack) {
        for (Group& group : stack)
            group.erase(std::remove_if(group.begin(), group.end(),
                                       [target](const Step& s) { return s.target == target; }),
                        group.end());
        stack.erase(std::remove_if(stack.begin(), stack.end(),
                                   [](const Group& g) { return g.empty(); }),
                    stack.end());
    };
    prune(m_undo);
    prune(m_redo);
    emit changed();
}

void UndoManager::clearChangeCount() {
    m_changeCount = 0;
    emit changed();
}

}  // namespace Platform
