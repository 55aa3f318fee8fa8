// SPDX-License-Identifier: GPL-3.0-or-later
// The layer's one message queue and the loop primitive that every loop shares, timers, and the
// sending, posting and dispatching of messages.
//
// Queue order: posted messages and input in arrival order; then WM_QUIT; then WM_PAINT of the
// first window (in creation order, so parents before children) that has an update region; then
// WM_TIMER of a due timer. Paints and ticks are never stored: they are made from the windows'
// update regions and the timers' due times when nothing else waits, so two invalidations give
// one paint and a timer has at most one pending tick.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/host_widgets.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

namespace platform {
namespace {

// How many timers may run at once, as a system with a fixed table of timers has it.
constexpr int kDefaultTimerLimit = 32;
// ProcessPending stops after this many messages, so that a window that posts to itself on
// every message ends the call instead of hanging the test.
constexpr int kPendingLimit = 100000;
// Paints in a row that the loop makes before it hands Qt its events again (see PaintFirst).
constexpr int kPaintsBeforeQt = 64;

struct Timer {
  Window* window = nullptr;
  UINT id = 0;
  UINT period = 0;
  Clock::time_point due;
  bool fired = false;  // due now, whatever the clock says (FireTimer)
};

struct Filter {
  std::uint64_t serial;
  MessageFilter filter;
};

struct QueueState {
  std::deque<MSG> queue;
  std::vector<Timer> timers;
  int timerLimit = kDefaultTimerLimit;
  bool quit = false;
  int quitCode = 0;
  std::vector<Filter> filters;
  std::uint64_t nextSerial = 1;
  int modalDepth = 0;
  // Qt event processing of our own on the stack: while it runs, Qt event handlers may be on the
  // stack as well, so retired widgets must not be deleted yet.
  int qtEventDepth = 0;
  // Qt loop level at each of our own event processing calls; a deeper level is a nested exec()
  // of Qt's own (a Qt dialog, a context menu) that the foreign-loop pump keeps the queue alive in.
  std::vector<int> waitLevels;
  bool pumping = false;
  QTimer* wakeTimer = nullptr;
  int paintsBeforeQt = 0;            // paints made in a row without handing Qt its events
  bool showingWhileWaiting = false;  // inside ShowWindowsWhileWaiting
};

QueueState& State() {
  static QueueState state;
  return state;
}

bool IsDescendantOrSelf(Window* w, Window* ancestor) {
  for (; w; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

bool Matches(HWND hwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
  if (filter && !IsDescendantOrSelf(FromHandle(hwnd), FromHandle(filter))) return false;
  if ((filterMin || filterMax) && (message < filterMin || message > filterMax)) return false;
  return true;
}

// The loop level of Qt's exec() calls running at the moment.
int QtLoopLevel() { return QThread::currentThread()->loopLevel(); }

void ProcessQtEvents(QEventLoop::ProcessEventsFlags flags) {
  if (!QCoreApplication::instance()) return;
  QueueState& s = State();
  ++s.qtEventDepth;
  s.waitLevels.push_back(QtLoopLevel());
  QCoreApplication::processEvents(flags);
  s.waitLevels.pop_back();
  --s.qtEventDepth;
}

void CollectGarbage() {
  // Inside Qt's event handling (ours, or an exec() of Qt's own) a handler of a retired widget
  // may still be running.
  if (State().qtEventDepth > 0 || (QCoreApplication::instance() && QtLoopLevel() > 0)) return;
  FlushRetiredWidgets();
  RetireDestroyedWindows();
}

Window* PaintCandidate(HWND filter, UINT filterMin, UINT filterMax) {
  for (Window* w : AllWindows()) {
    if (w->visible && !w->hosted && !IsEmpty(w->update) &&
        Matches(w, WM_PAINT, filter, filterMin, filterMax))
      return w;
  }
  return nullptr;
}

// A timer whose window holds its timers ticks only when a test fires it.
bool Held(const Timer& t) { return t.window->timersHeld && !t.fired; }

Timer* DueTimer(HWND filter, UINT filterMin, UINT filterMax, Clock::time_point clockLimit) {
  Timer* best = nullptr;
  for (Timer& t : State().timers) {
    if (Held(t) || (!t.fired && t.due > clockLimit)) continue;
    if (!Matches(t.window, WM_TIMER, filter, filterMin, filterMax)) continue;
    if (!best || (t.fired && !best->fired) || (t.fired == best->fired && t.due < best->due))
      best = &t;
  }
  return best;
}

bool TakeFromQueue(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  auto& queue = State().queue;
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->hwnd && !FromHandle(it->hwnd)) {
      it = queue.erase(it);  // its window is gone
      continue;
    }
    if (Matches(it->hwnd, it->message, filter, filterMin, filterMax)) {
      *msg = *it;
      if (remove) queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

MSG Made(HWND hwnd, UINT message, WPARAM wParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.time = Now();
  return msg;
}

// Qt puts the windows on the screen when it handles its events: a window that still waits for
// its paint would be shown stale and then once more. So while windows wait for their paints the
// loop makes those first, and Qt shows each of them once, painted (at the start, the first
// frame is whole). A run of paints is cut after kPaintsBeforeQt, so that a window that makes
// itself invalid in every paint cannot keep Qt's events waiting.
bool PaintFirst(HWND filter, UINT filterMin, UINT filterMax) {
  QueueState& s = State();
  if (s.paintsBeforeQt < kPaintsBeforeQt && PaintCandidate(filter, filterMin, filterMax)) {
    ++s.paintsBeforeQt;
    return true;
  }
  s.paintsBeforeQt = 0;
  return false;
}

bool Take(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool pumpQt,
          Clock::time_point clockLimit) {
  SettleCursor(true);
  if (pumpQt && !PaintFirst(filter, filterMin, filterMax)) ProcessQtEvents(QEventLoop::AllEvents);
  CollectGarbage();
  QueueState& s = State();
  QueueDueKeyRepeats(clockLimit);
  if (TakeFromQueue(msg, filter, filterMin, filterMax, remove)) return true;
  if (s.quit) {
    *msg = Made(nullptr, WM_QUIT, WPARAM(s.quitCode));
    if (remove) s.quit = false;
    return true;
  }
  if (Window* w = PaintCandidate(filter, filterMin, filterMax)) {
    *msg = Made(w, WM_PAINT, 0);
    return true;
  }
  if (Timer* t = DueTimer(filter, filterMin, filterMax, clockLimit)) {
    *msg = Made(t->window, WM_TIMER, t->id);
    if (remove) {
      t->fired = false;
      t->due = ClockNow() + std::chrono::milliseconds(t->period);
    }
    return true;
  }
  return false;
}

}  // namespace

std::optional<Clock::time_point> NextDue() {
  std::optional<Clock::time_point> next = NextKeyRepeat();
  for (const Timer& t : State().timers) {
    if (Held(t)) continue;
    const Clock::time_point due = t.fired ? ClockNow() : t.due;
    if (!next || due < *next) next = due;
  }
  return next;
}

namespace {

// Milliseconds until the next timer or key repeat is due by the clock, or -1 when nothing is.
int MillisecondsToNextTimer() {
  const std::optional<Clock::time_point> next = NextDue();
  if (!next) return -1;
  long ms = long(std::chrono::ceil<std::chrono::milliseconds>(*next - ClockNow()).count());
  return int(std::clamp(ms, 0L, long(1) << 30));
}

void ArmWakeTimer(int milliseconds) {
  QueueState& s = State();
  if (!s.wakeTimer) return;
  s.wakeTimer->stop();
  if (milliseconds >= 0) s.wakeTimer->start(milliseconds);
}

bool Waiting() {
  QueueState& s = State();
  if (!s.queue.empty() || s.quit || PaintCandidate(nullptr, 0, 0)) return true;
  return std::any_of(s.timers.begin(), s.timers.end(), [](const Timer& t) { return t.fired; });
}

// Dispatches what waits now, ticks due by `clockLimit` included, until `done` (when given)
// gives true; gives the number dispatched.
int Drain(Clock::time_point clockLimit, bool pumpQt = true,
          const std::function<bool()>& done = {}) {
  MSG msg;
  int count = 0;
  while (count < kPendingLimit && !(done && done()) &&
         Take(&msg, nullptr, 0, 0, true, pumpQt, clockLimit)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // stays for the program's own loop
      break;
    }
    FilterAndDispatch(msg);
    ++count;
  }
  return count;
}

// A Qt exec() of Qt's own (a Qt dialog, a context menu) runs deeper than our own innermost
// event processing.
bool ForeignLoopRunning() {
  QueueState& s = State();
  int ours = s.waitLevels.empty() ? 0 : s.waitLevels.back();
  return !s.pumping && QtLoopLevel() > ours;
}

// Keeps the queue going while a foreign loop runs: just before that loop sleeps, the wake timer
// is set for what waits now or for the next tick; when it fires, the queue is drained. The
// draining happens in the timer's handler, not while the loop prepares to sleep, so that a
// procedure may run a loop of its own.
void BeforeSleep() {
  if (!ForeignLoopRunning()) return;
  int next = Waiting() ? 0 : MillisecondsToNextTimer();
  if (next >= 0) ArmWakeTimer(next);
}

void OnWakeTimer() {
  if (!ForeignLoopRunning()) return;
  State().pumping = true;
  Drain(ClockNow(), false);
  State().pumping = false;
}

}  // namespace

void InstallForeignLoopPump() {
  QueueState& s = State();
  if (s.wakeTimer) return;
  s.wakeTimer = new QTimer(QCoreApplication::instance());
  s.wakeTimer->setSingleShot(true);
  // A coarse timer may fire up to 5 % early, before the clock's tick is due, and then wakes the
  // loop a second time for nothing: the wake-up is for a tick at a known time.
  s.wakeTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(s.wakeTimer, &QTimer::timeout, s.wakeTimer, [] { OnWakeTimer(); });
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, s.wakeTimer,
                     [] { BeforeSleep(); });
  }
}

void Enqueue(const MSG& msg) { State().queue.push_back(msg); }

void EnqueueFront(const MSG& msg) { State().queue.push_front(msg); }

bool TakeMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                 bool clockTimers) {
  auto limit = clockTimers ? ClockNow() : Clock::time_point::min();
  return Take(msg, filter, filterMin, filterMax, remove, true, limit);
}

void WaitForWork(int maxMilliseconds) {
  if (Waiting()) return;
  int timeout = MillisecondsToNextTimer();
  if (maxMilliseconds >= 0 && (timeout < 0 || maxMilliseconds < timeout)) timeout = maxMilliseconds;
  if (timeout == 0) return;
  if (!QCoreApplication::instance()) {
    if (timeout > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
      return;
    }
    EnsureApplication();  // nothing but Qt can bring a message now
  }
  ArmWakeTimer(timeout);
  ProcessQtEvents(QEventLoop::WaitForMoreEvents);
  ArmWakeTimer(-1);
}

ScopedMessageFilter::ScopedMessageFilter(MessageFilter filter) : serial_(State().nextSerial++) {
  State().filters.push_back(Filter{serial_, std::move(filter)});
}

ScopedMessageFilter::~ScopedMessageFilter() {
  std::erase_if(State().filters, [this](const Filter& f) { return f.serial == serial_; });
}

void FilterAndDispatch(MSG& msg) {
  // A filter may install or remove filters, so it runs on a copy of the list.
  std::vector<Filter> filters = State().filters;
  for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
    if (it->filter(msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

void ShowWindowsWhileWaiting() {
  QueueState& s = State();
  if (s.showingWhileWaiting || !QCoreApplication::instance()) return;
  s.showingWhileWaiting = true;
  // The windows' own paints first, so that Qt shows each once, painted (see PaintFirst).
  for (int n = 0; n < kPaintsBeforeQt; ++n) {
    Window* w = PaintCandidate(nullptr, 0, 0);
    if (w == nullptr) break;
    MSG paint = Made(w, WM_PAINT, 0);
    DispatchMessage(&paint);
  }
  // Input waits in Qt for the loop; a closed window, a move or a resize is queued by the
  // widgets themselves.
  ProcessQtEvents(QEventLoop::ExcludeUserInputEvents);
  s.showingWhileWaiting = false;
}

void DispatchWaiting(const std::function<bool()>& done) {
  Drain(Clock::time_point::min(), true, done);
}

bool RunLoopUntil(const std::function<bool()>& done) {
  QueueState& s = State();
  ++s.modalDepth;
  bool quit = false;
  MSG msg;
  while (!done()) {
    if (!TakeMessage(&msg, nullptr, 0, 0, true)) {
      WaitForWork();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      quit = true;
      break;
    }
    FilterAndDispatch(msg);
  }
  --s.modalDepth;
  return !quit;
}

int ModalDepth() { return State().modalDepth; }

void ForgetQueuedFor(Window* w) {
  std::erase_if(State().timers, [w](const Timer& t) { return t.window == w; });
  std::erase_if(State().queue, [w](const MSG& m) { return m.hwnd == HandleOf(w); });
}

int DispatchDue(Clock::time_point clockLimit) { return Drain(clockLimit); }

int QueuedCount() {
  auto& queue = State().queue;
  return int(std::count_if(queue.begin(), queue.end(),
                           [](const MSG& m) { return !m.hwnd || FromHandle(m.hwnd); }));
}

void SetTimerLimit(int limit) { State().timerLimit = limit < 0 ? kDefaultTimerLimit : limit; }

UINT TimerPeriod(HWND hwnd, UINT id) {
  for (const Timer& t : State().timers) {
    if (t.window == FromHandle(hwnd) && t.window && t.id == id) return t.period;
  }
  return 0;
}

void FireTimer(HWND hwnd, UINT id) {
  for (Timer& t : State().timers) {
    if (t.window == FromHandle(hwnd) && t.window && t.id == id) t.fired = true;
  }
}

void ResetQueue() {
  QueueState& s = State();
  s.queue.clear();
  s.timers.clear();
  s.timerLimit = kDefaultTimerLimit;
  s.quit = false;
  s.quitCode = 0;
  s.filters.clear();
  CollectGarbage();
}

}  // namespace platform

using namespace platform;

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallProcedure(FromHandle(hwnd), message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !FromHandle(hwnd)) return FALSE;
  MSG msg = Made(hwnd, message, wParam);
  msg.lParam = lParam;
  Enqueue(msg);
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  MSG local;
  if (!msg) msg = &local;
  while (!TakeMessage(msg, hwnd, filterMin, filterMax, true)) WaitForWork();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  MSG local;
  if (!msg) msg = &local;
  return TakeMessage(msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  Window* w = FromHandle(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) return DeliverPaint(w);
  return CallProcedure(w, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  State().quit = true;
  State().quitCode = exitCode;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------------------------

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, void*) {
  Window* w = FromHandle(hwnd);
  if (!w || id == 0) return 0;
  QueueState& s = State();
  auto due = ClockNow() + std::chrono::milliseconds(std::max(1u, milliseconds));
  for (Timer& t : s.timers) {
    if (t.window == w && t.id == id) {
      t.period = std::max(1u, milliseconds);
      t.due = due;
      t.fired = false;
      return id;
    }
  }
  if (int(s.timers.size()) >= s.timerLimit) return 0;
  s.timers.push_back(Timer{w, id, std::max(1u, milliseconds), due, false});
  return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  Window* w = FromHandle(hwnd);
  auto removed = std::erase_if(State().timers,
                               [&](const Timer& t) { return w && t.window == w && t.id == id; });
  return removed ? TRUE : FALSE;
}

DWORD GetTickCount() { return platform::Now(); }

BOOL HoldTimers(HWND hwnd, BOOL hold) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  const bool wasHeld = std::exchange(w->timersHeld, hold != FALSE);
  if (wasHeld && !w->timersHeld) {
    // Each timer goes on in its own rhythm, as if it had ticked all along: its next tick is the
    // first one of that rhythm that is not past.
    const Clock::time_point now = ClockNow();
    for (Timer& t : State().timers) {
      if (t.window != w || t.due >= now) continue;
      const auto period =
          std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(t.period));
      t.due += period * ((now - t.due + period - Clock::duration(1)) / period);
    }
  }
  return wasHeld ? TRUE : FALSE;
}
