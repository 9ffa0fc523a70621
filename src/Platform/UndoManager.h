#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace Platform {

// Undo and redo of a document's changes, used on the main thread only.
//
// A step is a handler that reverts one change. Steps registered while a group is open belong
// to it (groups nest; an inner group's steps join the outer one); a step registered outside
// any group forms a group of its own. Undo runs the steps of the last group last first; the
// steps they register form one redo group. Redo runs a redo group the same way, and the steps
// it registers form an undo group again. A step registered in any other way clears the redo
// stack.
//
// The change count rises by one for every group done or redone and falls by one for every
// group undone; the document tells its edited state from it (non-zero means edited).
class UndoManager : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit UndoManager(QObject* parent = nullptr);
    ~UndoManager() override;

    // `target` only tags the step, for removeAllActions(target); it may be null.
    void registerUndo(const void* target, Handler handler);
    void registerUndo(Handler handler) { registerUndo(nullptr, std::move(handler)); }

    void beginUndoGrouping();
    // Without a matching begin it does nothing.
    void endUndoGrouping();
    int groupingLevel() const { return int(m_open.size() - floor()); }

    bool canUndo() const;
    bool canRedo() const;
    bool isUndoing() const { return m_mode == Mode::Undoing; }
    bool isRedoing() const { return m_mode == Mode::Redoing; }

    // Refused (false) while a group is open or an undo or redo is running, or with nothing to
    // undo or redo.
    bool undo();
    bool redo();

    void removeAllActions();
    // Drops the steps tagged with `target`; groups left empty disappear.
    void removeAllActions(const void* target);

    int changeCount() const { return m_changeCount; }
    bool hasChanges() const { return m_changeCount != 0; }
    // The current state is the saved one.
    void clearChangeCount();

signals:
    // After every change of the stacks or of the change count.
    void changed();

private:
    struct Step {
        const void* target;
        Handler handler;
    };
    using Group = std::vector<Step>;
    enum class Mode { Normal, Undoing, Redoing };

    size_t floor() const { return m_mode == Mode::Normal ? 0 : 1; }
    void closeGroup(Group group);
    bool replay(std::vector<Group>& from, Mode mode);

    std::vector<Group> m_undo;
    std::vector<Group> m_redo;
    std::vector<Group> m_open;  // explicitly begun groups, innermost last
    Mode m_mode = Mode::Normal;
    int m_changeCount = 0;
};

}  // namespace Platform
