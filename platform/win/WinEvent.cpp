/*
 * Implements events with a mutex and a condition variable. Each handle shares ownership of an
 * event state, and a process-wide table maps names to states by weak reference, so the table
 * itself keeps no event alive. SetEvent and ResetEvent change the flag under the state's mutex,
 * and WaitForSingleObject blocks on it. CloseHandle drops one reference and removes the name after
 * the last.
 */
#include "platform/win/WinEvent.h"

#include "platform/win/LastError.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct EventState {
    bool manualReset;
    bool signalled;
    std::string name;
    std::mutex mutex;
    std::condition_variable changed;
};

// A handle is a heap cell holding a shared reference to the event.
struct EventHandle {
    static constexpr unsigned kMagic = 0x4556454Eu;
    unsigned magic = kMagic;
    std::shared_ptr<EventState> state;
};

std::mutex g_namesMutex;
std::map<std::string, std::weak_ptr<EventState>>& Names() {
    static std::map<std::string, std::weak_ptr<EventState>> names;
    return names;
}

EventState* StateOf(HANDLE handle) {
    auto* h = static_cast<EventHandle*>(handle);
    if (!h || h->magic != EventHandle::kMagic) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return h->state.get();
}

} // namespace

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, LPCSTR name) {
    auto* handle = new EventHandle;
    if (!name || !*name) {
        handle->state = std::make_shared<EventState>();
        handle->state->manualReset = manualReset;
        handle->state->signalled = initialState;
        return handle;
    }
    std::lock_guard<std::mutex> lock(g_namesMutex);
    // An existing event keeps its own reset mode and state; the arguments passed here are then
    // ignored. The lock spans lookup and insertion, so two callers cannot create the same name
    // twice.
    std::shared_ptr<EventState> existing = Names()[name].lock();
    if (!existing) {
        existing = std::make_shared<EventState>();
        existing->manualReset = manualReset;
        existing->signalled = initialState;
        existing->name = name;
        Names()[name] = existing;
    }
    handle->state = existing;
    return handle;
}

BOOL SetEvent(HANDLE event) {
    EventState* s = StateOf(event);
    if (!s)
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->signalled = true;
    }
    // All waiters wake, but for an auto-reset event the first to take the mutex clears the flag
    // and the rest go back to waiting.
    s->changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    EventState* s = StateOf(event);
    if (!s)
        return FALSE;
    std::lock_guard<std::mutex> lock(s->mutex);
    s->signalled = false;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds) {
    EventState* s = StateOf(event);
    if (!s)
        return WAIT_FAILED;
    std::unique_lock<std::mutex> lock(s->mutex);
    // Tested before the first wait too, so a timeout of 0 merely polls.
    const auto ready = [s] { return s->signalled; };
    if (milliseconds == INFINITE)
        s->changed.wait(lock, ready);
    else if (!s->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return WAIT_TIMEOUT;
    if (!s->manualReset)
        s->signalled = false;
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE handle) {
    if (!StateOf(handle))
        return FALSE;
    auto* h = static_cast<EventHandle*>(handle);
    // Copied first, as the delete may destroy the state.
    const std::string name = h->state->name;
    h->magic = 0;
    delete h;
    if (!name.empty()) {
        std::lock_guard<std::mutex> lock(g_namesMutex);
        auto it = Names().find(name);
        // Another handle may still hold the event, or a new one may have taken the name.
        if (it != Names().end() && it->second.expired())
            Names().erase(it);
    }
    return TRUE;
}
