// The file and folder dialogs: get_fileopen, get_filesave and get_folder, drawn as a
// directory browser on a terminal and asked as line prompts without one.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/interp.hpp"
#include "core/output.hpp"
#include "host/dialog_screen.hpp"
#include "lang/number.hpp"
#include "lang/wildcard.hpp"

// A description and its patterns (separated by ";").
using FileFilter = std::pair<std::string, std::string>;

// The pairs a filter text offers: "desc|pattern|..." as given, or a comma list of
// patterns each standing for itself; "All Files (*.*)" always comes last.
static std::vector<FileFilter> file_filters(std::string text) {
  if (text.find('|') == std::string::npos) {
    std::string pairs;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find(',', start);
      if (end == std::string::npos) end = text.size();
      const std::string pattern = text.substr(start, end - start);
      if (!pattern.empty()) pairs += pattern + "|" + pattern + "|";
      start = end + 1;
    }
    text = pairs;
  } else if (text.back() != '|') {
    text += '|';
  }
  text += "All Files (*.*)|*.*||";
  std::vector<FileFilter> out;
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    items.push_back(text.substr(start, bar - start));
  // The list ends at the first empty description, as the platform's dialog reads it.
  for (size_t k = 0; k + 1 < items.size() && !items[k].empty(); k += 2) out.emplace_back(items[k], items[k + 1]);
  return out;
}

// True when a file name matches one of the ";"-separated patterns ("*.*" matches
// every name, with or without a dot).
static bool matches_filter(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = patterns.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.erase(0, 1);
    if (p == "*.*" || p == "*" || (!p.empty() && wildcard_match(name, p, 1))) return true;
    start = end + 1;
  }
  return false;
}

// dir joined with a name; a name that begins with "/" stands alone.
static std::string join_path(const std::string& dir, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

static std::string parent_of(const std::string& dir) {
  const size_t slash = dir.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return dir.substr(0, slash);
}

static bool is_directory(const std::string& path) {
  plat::FileFacts f;
  return plat::file_facts(path, f) && f.is_dir;
}

struct BrowserEntry {
  std::string name;
  bool dir;
};

// What a browser shows and how it ends.
struct Browser {
  std::string title;        // the box's title
  std::string heading;      // a line under it (the folder dialog's title text)
  std::string dir;          // the folder shown
  std::vector<FileFilter> filters;
  size_t filter = 0;
  bool folders_only = false;
  std::string ok_label;
  std::string name;         // the name field
};

static std::vector<BrowserEntry> browser_entries(const Browser& b) {
  std::vector<BrowserEntry> out;
  // The folder dialog offers the folder shown itself first.
  if (b.folders_only) out.push_back({".", true});
  if (b.dir != "/") out.push_back({"..", true});
  std::vector<plat::DirEntry> listing;
  plat::list_directory(b.dir, listing);
  for (const plat::DirEntry& e : listing)
    if (e.facts.is_dir && e.name[0] != '.') out.push_back({e.name, true});
  if (b.folders_only) return out;
  const std::string& patterns = b.filters.empty() ? std::string("*.*") : b.filters[b.filter].second;
  for (const plat::DirEntry& e : listing)
    if (!e.facts.is_dir && e.name[0] != '.' && matches_filter(e.name, patterns)) out.push_back({e.name, false});
  return out;
}

// Runs the browser on the terminal; the chosen path, or false when cancelled.
static bool browse_on_terminal(Browser& b, std::string& chosen) {
  DialogScreen s;
  const std::vector<DialogButton> buttons = {{b.ok_label, 1}, {"Cancel", 2}};
  // Focus ring: the list, the name field, the file types (files only), the buttons.
  enum { FOCUS_LIST, FOCUS_NAME, FOCUS_TYPE, FOCUS_OK, FOCUS_CANCEL };
  std::vector<int> ring = {FOCUS_LIST, FOCUS_NAME};
  if (!b.folders_only) ring.push_back(FOCUS_TYPE);
  ring.push_back(FOCUS_OK);
  ring.push_back(FOCUS_CANCEL);
  size_t focus = 0;
  std::vector<BrowserEntry> entries = browser_entries(b);
  int selected = 0, top = 0;
  const int w = s.cols(), h = s.rows();
  const int list_top = b.heading.empty() ? 3 : 4;
  const int list_rows = std::max(h - list_top - 5, 1);
  auto reload = [&] {
    entries = browser_entries(b);
    selected = 0;
    top = 0;
  };
  auto selection = [&]() -> std::string {
    if (entries.empty()) return b.dir;
    const BrowserEntry& e = entries[static_cast<size_t>(selected)];
    if (e.name == ".") return b.dir;
    return e.name == ".." ? parent_of(b.dir) : join_path(b.dir, e.name);
  };
  // Enter on a folder opens it; true when the dialog ends with `chosen`.
  auto accept_name = [&]() -> bool {
    if (b.name.empty()) {
      if (!b.folders_only) return false;
      chosen = selection();
      return true;
    }
    const std::string path = join_path(b.dir, b.name);
    if (is_directory(path) && !b.folders_only) {
      b.dir = path;
      b.name.clear();
      reload();
      return false;
    }
    chosen = path;
    return true;
  };
  s.clear();
  for (;;) {
    s.frame(0, 0, w, h, kDialogAttr, b.title);
    if (!b.heading.empty()) s.put(2, 1, kDialogAttr, b.heading);
    s.put(2, list_top - 2, kDialogAttr, "Folder: " + b.dir);
    if (selected < top) top = selected;
    if (selected >= top + list_rows) top = selected - list_rows + 1;
    for (int r = 0; r < list_rows; r++) {
      const size_t k = static_cast<size_t>(top + r);
      std::string line = k < entries.size() ? entries[k].name + (entries[k].dir ? "/" : "") : "";
      line = " " + line;
      line.resize(static_cast<size_t>(std::max(w - 4, 0)), ' ');
      const bool here = static_cast<int>(k) == selected && k < entries.size();
      s.put(2, list_top + r, here ? (ring[focus] == FOCUS_LIST ? kDialogFocus : 0x07) : kDialogField, line);
    }
    const int below = list_top + list_rows;
    std::string field = b.name;
    field.resize(static_cast<size_t>(std::max(w - 16, 1)), ' ');
    s.put(2, below, kDialogAttr, b.folders_only ? "Folder:     " : "File name:  ");
    s.put(14, below, ring[focus] == FOCUS_NAME ? kDialogFocus : kDialogField, field);
    if (b.folders_only) {
      s.put(2, below + 1, kDialogAttr, "Selected:   " + selection());
    } else {
      const FileFilter& f = b.filters[b.filter];
      std::string type = "< " + f.first + " (" + f.second + ") >";
      s.put(2, below + 1, kDialogAttr, "Files of type: ");
      s.put(17, below + 1, ring[focus] == FOCUS_TYPE ? kDialogFocus : kDialogAttr, type);
    }
    const int button_focus = ring[focus] == FOCUS_OK ? 0 : ring[focus] == FOCUS_CANCEL ? 1 : -1;
    draw_buttons(s, w - buttons_width(buttons) - 3, h - 2, buttons, button_focus);
    plat::console_cursor_to(0, h - 1);
    const int key = dialog_key();
    const int count = static_cast<int>(entries.size());
    if (key == 27) return false;
    if (key == 9) {
      focus = (focus + 1) % ring.size();
      continue;
    }
    switch (ring[focus]) {
      case FOCUS_LIST:
        if (key == 1000 + KEY_DOWN) selected = std::min(selected + 1, std::max(count - 1, 0));
        else if (key == 1000 + KEY_UP) selected = std::max(selected - 1, 0);
        else if (key == 1000 + KEY_PGDN) selected = std::min(selected + list_rows, std::max(count - 1, 0));
        else if (key == 1000 + KEY_PGUP) selected = std::max(selected - list_rows, 0);
        else if (key == 1000 + KEY_HOME) selected = 0;
        else if (key == 1000 + KEY_END) selected = std::max(count - 1, 0);
        else if (key == 8 && b.dir != "/") {
          b.dir = parent_of(b.dir);
          reload();
        } else if (key == 13 && count > 0) {
          const BrowserEntry e = entries[static_cast<size_t>(selected)];
          if (e.name == ".") {
            chosen = b.dir;
            return true;
          }
          if (e.dir) {
            b.dir = selection();
            reload();
          } else {
            chosen = join_path(b.dir, e.name);
            return true;
          }
        }
        // A file under the bar goes into the name field.
        if (count > 0 && !entries[static_cast<size_t>(selected)].dir)
          b.name = entries[static_cast<size_t>(selected)].name;
        break;
      case FOCUS_NAME:
        if (key == 13 && accept_name()) return true;
        if (key == 8 && !b.name.empty()) b.name.pop_back();
        else if (key >= 32 && key < 256 && key != 127) b.name += static_cast<char>(key);
        break;
      case FOCUS_TYPE:
        if (key == 1000 + KEY_RIGHT || key == 1000 + KEY_DOWN) b.filter = (b.filter + 1) % b.filters.size();
        else if (key == 1000 + KEY_LEFT || key == 1000 + KEY_UP)
          b.filter = (b.filter + b.filters.size() - 1) % b.filters.size();
        else if (key == 13 && accept_name()) return true;
        if (key > 1000) reload();
        break;
      case FOCUS_OK:
        if (key == 13 && accept_name()) return true;
        if (key == 1000 + KEY_RIGHT) focus++;
        break;
      case FOCUS_CANCEL:
        if (key == 13) return false;
        if (key == 1000 + KEY_LEFT) focus--;
        break;
    }
  }
}

// Without a terminal: the dialog as lines, then one line naming the file (relative
// to the folder shown); an empty line or the end of input cancels, except that the
// folder dialog takes an empty line as the folder shown.
static bool browse_on_lines(const Browser& b, std::string& chosen) {
  std::string shown = b.title + "\n";
  if (!b.heading.empty()) shown += b.heading + "\n";
  shown += "Folder: " + b.dir + "\n";
  if (!b.folders_only) {
    shown += "Files of type:";
    for (size_t k = 0; k < b.filters.size(); k++)
      shown += (k ? ", " : " ") + b.filters[k].first + " (" + b.filters[k].second + ")";
    shown += "\n";
  }
  orvel_print(shown);
  std::string line;
  if (!dialog_read_line(b.folders_only ? "Folder: " : "File name: ", line)) {
    orvel_print("\n");
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) {
    if (!b.folders_only) return false;
    chosen = b.dir;
    return true;
  }
  chosen = join_path(b.dir, line);
  return true;
}

static bool browse(Browser& b, std::string& chosen) {
  return dialog_on_terminal() ? browse_on_terminal(b, chosen) : browse_on_lines(b, chosen);
}

// The folder a dialog starts in: the given one made absolute, else the current one.
static std::string start_folder(const std::string& given) {
  const std::string cwd = plat::current_directory();
  if (given.empty()) return cwd.empty() ? "/" : cwd;
  std::string dir = join_path(cwd, given);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// get_fileopen|get_filesave ?filter ?title ?initdir ?flags ?default?????
static ReturnCode orvelCommandGetFile(Interp* i, int argc, char** argv, void*) {
  const bool save = orvel_iequals(argv[0], "get_filesave") || orvel_iequals(argv[0], "::get_filesave");
  auto given = [&](int k) { return argc > k && std::strcmp(argv[k], "-") != 0; };
  const std::string filter = given(1) ? argv[1] : "*.*";
  std::string title = given(2) ? argv[2] : "Select File";
  const std::string initdir = given(3) ? argv[3] : "";
  // The flags select options of the platform's dialog that a terminal has no use for.
  if (given(4)) (void)std::max<int32_t>(read_int32_decimal(argv[4]), 0);
  const std::string fallback = save && given(5) ? argv[5] : "";
  if (title.empty()) title = save ? "Save File" : "Open File";
  Browser b;
  b.title = title;
  b.dir = start_folder(initdir);
  b.filters = file_filters(filter);
  b.ok_label = save ? "Save" : "Open";
  std::string chosen;
  orvel_set_result(i, browse(b, chosen) ? chosen : fallback);
  return ORVEL_OK;
}

// get_folder ?-flags n? ?-initdir dir? ?-title text?
static ReturnCode orvelCommandGetFolder(Interp* i, int argc, char** argv, void*) {
  std::string initdir, title = "Select a folder";
  for (int k = 1; k + 1 < argc; k++) {
    if (std::strcmp(argv[k], "-flags") == 0) (void)read_int32_decimal(argv[++k]);
    else if (std::strcmp(argv[k], "-initdir") == 0) initdir = argv[++k];
    else if (std::strcmp(argv[k], "-title") == 0) title = argv[++k];
  }
  Browser b;
  b.title = "Browse To Select a Folder";
  b.heading = title;
  b.dir = start_folder(initdir);
  b.folders_only = true;
  b.ok_label = "Ok";
  std::string chosen;
  orvel_set_result(i, browse(b, chosen) ? chosen : std::string());
  return ORVEL_OK;
}

constexpr CommandSpec kFileDialogCommands[] = {
    {"get_fileopen", orvelCommandGetFile},
    {"get_filesave", orvelCommandGetFile},
    {"get_folder", orvelCommandGetFolder},
};

void register_file_dialog_commands(Interp* i) {
  orvel_register_table(i, kFileDialogCommands, std::size(kFileDialogCommands));
}
