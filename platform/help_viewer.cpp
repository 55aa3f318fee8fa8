// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: WinHelp shows topics of a help file (help_file.h) in a window of its own.
//
// One viewer window serves the whole program, as one help program served every window:
//   HELP_CONTEXT n    shows the topic with context n; an unknown context shows the index
//   HELP_INDEX        shows the index
//   HELP_SETINDEX n   makes topic n the index for the rest of the session (an unknown n is
//                     ignored); HELP_INDEX and the Index button then show it. n 0 gives the
//                     file's own index back
//   HELP_HELPONHELP   shows the topic on using help: the file's own, else the viewer's
//   HELP_QUIT         closes the viewer and ends the session
// The window's title is the index topic's title (else the file's name), then " - " and the topic's
// title unless that is the same. A topic's "{{name}}" shows the value that SetHelpValue gave.
// The index is the file's index topic followed by a list of links to every numbered topic
// (without an index topic, the list alone). Topics are Markdown; a link to "#256" goes to
// context 256, "#index" to the index and "#helponhelp" to the topic on using help. The
// Back button goes back through the topics shown.
//
// The file is read anew at each call, so a help file that is being written shows its latest
// state. A bare file name is looked for in the current directory, then beside the program. A
// file that cannot be read, or holds no topic, gives a message box that names it, and no
// viewer.
//
// The viewer is a plain Qt window and runs no procedure of the program, so it works while
// modal dialogs run and never needs the layer's queue.
#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "os/help_file.h"
#include "os/translation.h"
#include "platform/host_widgets.h"
#include "platform/internal.h"
#include "platform/test_hooks/test_seams.h"

namespace {

// A place in the help: a numbered topic, the index or the topic on using help.
struct HelpPlace {
  HelpRole role = HelpRole::Index;
  DWORD context = 0;
  bool operator==(const HelpPlace&) const = default;
};

constexpr const char* kUsingHelpTitle = N_("Using Help");
constexpr const char* kUsingHelpText =
    N_("This window shows the help of the program. Menu commands and the F1 key open it at the "
       "topic that belongs to what you are doing.\n\n"
       "- **Index** shows the list of all topics.\n"
       "- Click a link to go to that topic.\n"
       "- **Back** returns to the topic shown before.\n"
       "- **Using Help** shows this topic.\n\n"
       "The window stays open beside the program until you close it or the program ends.\n");

struct HelpSession {
  std::string path;
  HelpFile file;
  std::optional<DWORD> indexContext;
  std::vector<HelpPlace> history;  // the last one is shown
  QPointer<QWidget> window;
  QPointer<QTextBrowser> browser;
  std::string shownTitle;
  std::string shownText;
};

HelpSession& Session() {
  static HelpSession session;
  return session;
}

// The words of SetHelpValue, by name; they outlive the sessions.
std::map<std::string, std::string>& HelpValues() {
  static std::map<std::string, std::string> values;
  return values;
}

// `text` with every "{{name}}" of a known word replaced by its value.
std::string WithValues(const std::string& text) {
  std::string shown;
  std::size_t from = 0;
  for (std::size_t open; (open = text.find("{{", from)) != std::string::npos;) {
    const std::size_t close = text.find("}}", open + 2);
    if (close == std::string::npos) break;
    const auto value = HelpValues().find(text.substr(open + 2, close - open - 2));
    shown += text.substr(from, open - from);
    shown += value != HelpValues().end() ? value->second : text.substr(open, close + 2 - open);
    from = close + 2;
  }
  return shown + text.substr(from);
}

std::string ResolveHelpFile(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.find('/') != std::string::npos) return name;
  std::error_code error;
  if (fs::is_regular_file(name, error)) return (fs::current_path(error) / name).string();
  if (std::string module = platform::ModulePath(); !module.empty()) {
    fs::path beside = fs::path(module).parent_path() / name;
    if (fs::is_regular_file(beside, error)) return beside.string();
  }
  return name;
}

// The help file in the player's language: the catalogue translates the English file's name
// ("tumbix.hlp") into the name of its translation beside it ("tumbix.de.hlp"); without one, or
// when that file is missing, the English file.
std::string InPlayersLanguage(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string name = fs::path(path).filename().string();
  const std::string translated = Translate(name.c_str());
  if (translated == name || translated.find('/') != std::string::npos) return path;
  std::error_code error;
  const fs::path beside = fs::path(path).parent_path() / translated;
  return fs::is_regular_file(beside, error) ? beside.string() : path;
}

std::string IndexText(const HelpSession& session) {
  std::string text;
  if (const HelpTopic* index = session.file.FindRole(HelpRole::Index)) text = index->body + "\n";
  for (const HelpTopic& topic : session.file.topics) {
    if (topic.role != HelpRole::Topic) continue;
    text += "- [" + (topic.title.empty() ? std::to_string(topic.context) : topic.title) + "](#" +
            std::to_string(topic.context) + ")\n";
  }
  return text;
}

// The title and Markdown text of a place.
std::pair<std::string, std::string> Content(const HelpSession& session, HelpPlace place) {
  if (place.role == HelpRole::Index && session.indexContext)
    place = {HelpRole::Topic, *session.indexContext};
  if (place.role == HelpRole::Topic) {
    if (const HelpTopic* topic = session.file.FindContext(place.context))
      return {topic->title, topic->body};
    place.role = HelpRole::Index;
  }
  if (place.role == HelpRole::HelpOnHelp) {
    if (const HelpTopic* topic = session.file.FindRole(HelpRole::HelpOnHelp))
      return {topic->title, topic->body};
    return {Translate(kUsingHelpTitle), Translate(kUsingHelpText)};
  }
  const HelpTopic* index = session.file.FindRole(HelpRole::Index);
  return {index != nullptr && !index->title.empty() ? index->title : Translate("Index"),
          IndexText(session)};
}

// The Markdown as Qt's reader draws it right: Qt gives the first cell of a table that follows
// a fenced block of code the code's plain paragraph (no bold header, a cell of two lines), so
// an empty HTML comment, which shows nothing, ends every such block.
std::string ForQtMarkdown(const std::string& markdown) {
  std::string result;
  bool inCode = false;
  std::size_t from = 0;
  while (from < markdown.size()) {
    const std::size_t end = markdown.find('\n', from);
    const std::string line =
        markdown.substr(from, end == std::string::npos ? std::string::npos : end - from);
    result += line + "\n";
    if (line.starts_with("```")) {
      if (inCode) result += "\n<!-- -->\n";
      inCode = !inCode;
    }
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return result;
}

void Show(HelpPlace place, bool remember);

std::optional<HelpPlace> PlaceOfLink(const QUrl& url) {
  const QString target = url.fragment().isEmpty() ? url.toString().remove('#') : url.fragment();
  if (target == "index") return HelpPlace{HelpRole::Index, 0};
  if (target == "helponhelp") return HelpPlace{HelpRole::HelpOnHelp, 0};
  bool ok = false;
  const DWORD context = target.toUInt(&ok);
  if (ok) return HelpPlace{HelpRole::Topic, context};
  return std::nullopt;
}

void BuildWindow(HelpSession& session) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(560, 480);
  auto* layout = new QVBoxLayout(window);
  auto* buttons = new QHBoxLayout;
  auto* index = new QPushButton(QString::fromUtf8(Translate("&Index")));
  auto* back = new QPushButton(QString::fromUtf8(Translate("&Back")));
  auto* usingHelp = new QPushButton(QString::fromUtf8(Translate("&Using Help")));
  for (QPushButton* button : {index, back, usingHelp}) buttons->addWidget(button);
  buttons->addStretch();
  auto* browser = new QTextBrowser;
  browser->setOpenLinks(false);
  layout->addLayout(buttons);
  layout->addWidget(browser);
  QObject::connect(index, &QPushButton::clicked, window, [] { Show({HelpRole::Index, 0}, true); });
  QObject::connect(usingHelp, &QPushButton::clicked, window, [] {
    Show({HelpRole::HelpOnHelp, 0}, true);
  });
  QObject::connect(back, &QPushButton::clicked, window, [] {
    auto& history = Session().history;
    if (history.size() < 2) return;
    history.pop_back();
    Show(history.back(), false);
  });
  QObject::connect(browser, &QTextBrowser::anchorClicked, window, [](const QUrl& url) {
    if (auto place = PlaceOfLink(url)) Show(*place, true);
  });
  session.window = window;
  session.browser = browser;
}

// A new help window stands beside the program's active window where the work area has room,
// else over it, and wholly on the work area (smaller where it must be): a window manager
// left to itself may put a tall window partly below the screen's edge.
void PlaceNewWindow(QWidget* window) {
  QRect near = window->geometry();
  if (const QWidget* active = QApplication::activeWindow()) {
    near.moveTopLeft(active->frameGeometry().topRight() + QPoint(8, 0));
  }
  const RECT kept = platform::KeepRectOnWorkArea(
      RECT{near.left(), near.top(), near.left() + near.width(), near.top() + near.height()});
  window->setGeometry(int(kept.left), int(kept.top), int(kept.right - kept.left),
                      int(kept.bottom - kept.top));
}

void Show(HelpPlace place, bool remember) {
  HelpSession& session = Session();
  if (!session.window) {
    BuildWindow(session);
    PlaceNewWindow(session.window);
  }
  auto [title, body] = Content(session, place);
  const std::string text = WithValues(body);
  session.shownTitle = title;
  session.shownText = text;
  if (remember && (session.history.empty() || !(session.history.back() == place)))
    session.history.push_back(place);
  session.browser->setMarkdown(QString::fromStdString("# " + title + "\n\n" + ForQtMarkdown(text)));
  const HelpTopic* index = session.file.FindRole(HelpRole::Index);
  QString caption =
      index != nullptr && !index->title.empty()
          ? QString::fromStdString(index->title)
          : QString::fromStdString(std::filesystem::path(session.path).filename().string());
  const QString topic = QString::fromStdString(title);
  session.window->setWindowTitle(topic.isEmpty() || topic == caption ? caption
                                                                     : caption + " - " + topic);
  session.window->show();
  session.window->raise();
}

void CloseViewer() {
  HelpSession& session = Session();
  delete session.window.data();
  session = HelpSession();
}

void ForgetViewer() {
  CloseViewer();
  HelpValues().clear();
}

struct ResetRegistration {
  ResetRegistration() { platform::AddResetHook(ForgetViewer); }
};
const ResetRegistration registration;

}  // namespace

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD data) {
  if (command == HELP_QUIT) {
    CloseViewer();
    return TRUE;
  }
  if (helpFile == nullptr || *helpFile == '\0') return FALSE;
  if (command != HELP_CONTEXT && command != HELP_INDEX && command != HELP_HELPONHELP &&
      command != HELP_SETINDEX)
    return FALSE;
  const std::string path = InPlayersLanguage(ResolveHelpFile(helpFile));
  std::optional<HelpFile> file = ReadHelpFile(path);
  // A file of no topic (NUL bytes, garbage, another kind of file) is no help file.
  if (!file || file->topics.empty()) {
    char text[1024];
    std::snprintf(text, sizeof text, Translate("The help file \"%s\" cannot be read."), helpFile);
    MessageBox(nullptr, text, Translate("Help"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return FALSE;
  }
  HelpSession& session = Session();
  if (session.path != path) {
    CloseViewer();
    Session().path = path;
  }
  session.file = std::move(*file);
  platform::EnsureApplication();
  switch (command) {
    case HELP_CONTEXT: Show({HelpRole::Topic, data}, true); break;
    case HELP_INDEX: Show({HelpRole::Index, 0}, true); break;
    case HELP_HELPONHELP: Show({HelpRole::HelpOnHelp, 0}, true); break;
    case HELP_SETINDEX:
      if (data == 0) session.indexContext.reset();
      if (session.file.FindContext(data) != nullptr) session.indexContext = data;
      break;
  }
  return TRUE;
}

void SetHelpValue(const char* name, const char* value) {
  if (name != nullptr) HelpValues()[name] = value != nullptr ? value : "";
}

namespace platform {

HelpView HelpViewerState() {
  const HelpSession& session = Session();
  HelpView view;
  view.open = session.window && session.window->isVisible();
  view.file = session.path;
  view.title = session.shownTitle;
  view.text = session.shownText;
  if (session.window) view.windowTitle = session.window->windowTitle().toStdString();
  if (session.browser) view.html = session.browser->toHtml().toStdString();
  return view;
}

}  // namespace platform
