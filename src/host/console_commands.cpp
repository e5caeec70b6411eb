// The console commands: textcolor, cls, gotoxy, box, clreol, newline, console,
// screen and tab.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/interp.hpp"
#include "core/subcommand.hpp"
#include "core/output.hpp"
#include "host/console.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"


// textcolor ?fg? ?bg?
static ReturnCode orvelCommandTextColor(Interp*, int argc, char** argv, void*) {
  set_text_attribute(textcolor_attribute(get_text_attribute(), argc, argc > 1 ? argv[1] : nullptr,
                                         argc > 2 ? argv[2] : nullptr));
  return ORVEL_OK;
}

// cls ?fill? ?attribute?
static ReturnCode orvelCommandCls(Interp*, int argc, char** argv, void*) {
  char fill = ' ';
  // The fill is the first character of the first argument. An empty argument or one starting with
  // '-' keeps the space, so "cls - 14" can give an attribute without a fill character.
  if (argc > 1 && argv[1][0] != '-' && argv[1][0] != '\0') fill = argv[1][0];
  // colour_from_name never returns a negative value, so clear_screen always applies the attribute
  // and restores the default colours afterwards. Without a second argument the attribute is 0.
  clear_screen(fill, argc > 2 ? colour_from_name(argv[2]) : 0);
  return ORVEL_OK;
}

// gotoxy x y
static ReturnCode orvelCommandGotoXY(Interp*, int, char** argv, void*) {
  // gotoxy is registered with exactly three words, so argv[1] and argv[2] always exist. cursor_to
  // raises values below 1 to 1.
  cursor_to(read_int32_decimal(argv[1]), read_int32_decimal(argv[2]));
  return ORVEL_OK;
}

// clreol
static ReturnCode orvelCommandClrEol(Interp*, int, char**, void*) {
  clear_to_end_of_line(' ');
  return ORVEL_OK;
}

// newline ?n?
static ReturnCode orvelCommandNewline(Interp*, int argc, char** argv, void*) {
  int64_t n = 1;
  if (argc > 1) {
    n = read_int32_decimal(argv[1]);
    // n is 64-bit, so negating the lowest 32-bit value cannot overflow.
    if (n < 0) n = -n;
  }
  // Written in pieces, so that a large count needs no large buffer.
  std::string piece;
  for (int k = 0; k < 512; k++) piece += "\r\n";
  // The loop writes whole pieces and the remainder comes from the last substr. For example, n =
  // 1030 gives two pieces of 512 line breaks, then 6 × 2 = 12 bytes, which is 6 more line breaks.
  // n = 0 prints an empty string.
  for (; n >= 512; n -= 512) orvel_print(piece);
  orvel_print(piece.substr(0, static_cast<size_t>(n) * 2));
  return ORVEL_OK;
}

// tab ?n?
static ReturnCode orvelCommandTab(Interp* i, int argc, char** argv, void*) {
  int32_t n = argc > 1 ? read_int32_decimal(argv[1]) : 1;
  // A count of 0 or less still gives one space, so "tab" and "tab -3" both return " ".
  if (n < 1) n = 1;
  orvel_set_result(i, std::string(static_cast<size_t>(n), ' '));
  return ORVEL_OK;
}

// screen width|height
static ReturnCode orvelCommandScreen(Interp* i, int, char** argv, void*) {
  const bool width = orvel_iequals(argv[1], "width");
  if (!width && !orvel_iequals(argv[1], "height")) {
    orvelReport(i, "%s %s: Invalid subcommand\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  int w = 0, h = 0;
  // If the platform cannot report the display size, both width and height answer 0.
  if (!plat::display_size(w, h)) w = h = 0;
  orvel_set_result_int(i, width ? w : h);
  return ORVEL_OK;
}

// ---- box ----

// The drawing characters of one outline style, as UTF-8 texts.
struct BoxStyle {
  const char* top_left;
  const char* horizontal;
  const char* top_right;
  const char* vertical;
  const char* bottom_left;
  const char* bottom_right;
};
static constexpr BoxStyle kDoubleLine = {"\u2554", "\u2550", "\u2557", "\u2551", "\u255A", "\u255D"};
static constexpr BoxStyle kSolid = {"\u2588", "\u2588", "\u2588", "\u2588", "\u2588", "\u2588"};

// A count of 0 or less gives an empty text.
static std::string repeat(const char* piece, int64_t n) {
  std::string out;
  for (int64_t k = 0; k < n; k++) out += piece;
  return out;
}

// A box argument that is a number rather than a colour name.
static bool is_box_number(const char* text) { return *text != '\0' && is_colour_number(text); }

// Width and height: above 255 becomes 256, negative becomes 0.
static int64_t box_extent(const char* text) {
  const int64_t v = read_int32_decimal(text);
  // The result stays within 0..256. For example, "300" gives 256 and "-4" gives 0.
  return v > 255 ? 256 : v < 0 ? 0 : v;
}

// box x y w h ?fg? ?bg? ?-solid? ?-nofill?
static ReturnCode orvelCommandBox(Interp*, int argc, char** argv, void*) {
  const int x = std::max<int32_t>(read_int32_decimal(argv[1]), 1);
  const int y = std::max<int32_t>(read_int32_decimal(argv[2]), 1);
  int64_t w = box_extent(argv[3]), h = box_extent(argv[4]);
  int fg = 7, bg = 0;
  bool solid = false, fill = true;
  // -solid and -nofill are recognised anywhere after the fourth argument. The colours are taken
  // only from the fifth and sixth words. Any other word starting with '-' is ignored, so "-" skips
  // the foreground and leaves it at 7.
  for (int k = 5; k < argc; k++) {
    const char* a = argv[k];
    if (orvel_iequals(a, "-solid")) {
      solid = true;
    } else if (orvel_iequals(a, "-nofill")) {
      fill = false;
    } else if (k == 5 && a[0] != '-') {
      fg = is_box_number(a) ? (read_int32_decimal(a) & 15) : colour_from_name(a);
    } else if (k == 6 && a[0] != '-') {
      // A numeric background keeps its low four bits and moves them into the high nibble. For
      // example, "box 1 1 10 5 12 1" gives fg 12 and bg 16, which combine to the attribute 0x1C.
      bg = is_box_number(a) ? (read_int32_decimal(a) & 15) * 16 : background_from_name(a);
    }
  }
  const BoxStyle& s = solid ? kSolid : kDoubleLine;
  // With zero width or zero height the box shrinks to a single line drawn in the current
  // attribute. If both are zero, nothing is drawn.
  if (w == 0) {
    for (int64_t r = 0; r < h; r++) {
      cursor_to(x, static_cast<int>(y + r));
      orvel_print(s.vertical);
    }
    return ORVEL_OK;
  }
  if (h == 0) {
    cursor_to(x, y);
    orvel_print(repeat(s.horizontal, w));
    return ORVEL_OK;
  }
  // Every box needs two corners with an edge between them, so a 1 × 5 request becomes 3 × 5.
  w = std::max<int64_t>(w, 3);
  h = std::max<int64_t>(h, 3);
  cursor_to(x, y);
  set_text_attribute(fg | bg);
  orvel_print(std::string(s.top_left) + repeat(s.horizontal, w - 2) + s.top_right);
  // The inner rows run from y+1 to y+h-2, so a height of 3 has exactly one inner row.
  for (int64_t r = y + 1; r <= y + h - 2; r++) {
    const int row = static_cast<int>(r);
    cursor_to(x, row);
    if (fill) {
      // Filling paints the interior with spaces in the box attribute. -nofill draws only the two
      // edge characters and leaves whatever was inside.
      orvel_print(std::string(s.vertical) + std::string(static_cast<size_t>(w - 2), ' ') + s.vertical);
    } else {
      orvel_print(s.vertical);
      cursor_to(static_cast<int>(x + w - 1), row);
      orvel_print(s.vertical);
    }
  }
  cursor_to(x, static_cast<int>(y + h - 1));
  orvel_print(std::string(s.bottom_left) + repeat(s.horizontal, w - 2) + s.bottom_right);
  // This returns to the default attribute 7, not to the attribute in use before the box.
  reset_colour();
  return ORVEL_OK;
}

// ---- console ----

// The window subcommands (hide, show, setfocus, maximize, minimize, center,
// noborders, borders): a terminal has no console window to hide, move, resize or
// restyle, so these only answer as the table says.
static ReturnCode console_window(Interp* i, int, char** argv) {
  // Every window subcommand except hide opens the console first, and all of them answer "1".
  if (!orvel_iequals(argv[1], "hide")) open_console();
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

static ReturnCode console_hidden(Interp* i, int, char**) {
  orvel_set_result(i, console_present() ? "1" : "0");
  return ORVEL_OK;
}

static ReturnCode console_move(Interp* i, int argc, char** argv) {
  // move needs at least one word after the subcommand. Apart from that check, it only answers "1".
  if (argc < 3) {
    orvelReport(i, "%s %s: Invalid command\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

static ReturnCode console_fullscreen(Interp* i, int, char**) {
  open_console();
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

static ReturnCode console_scroll(Interp*, int argc, char** argv) {
  // The words are x y w h at argv[2..5], which always exist because the table requires six words.
  // An optional seventh word gives the row count, which defaults to 1.
  const int32_t n = argc > 6 ? read_int32_decimal(argv[6]) : 1;
  scroll_region(read_int32_decimal(argv[2]), read_int32_decimal(argv[3]), read_int32_decimal(argv[4]),
                read_int32_decimal(argv[5]), n);
  return ORVEL_OK;
}

static ReturnCode console_get_title(Interp* i, int, char**) {
  const std::optional<std::string> title = get_console_title();
  orvel_set_result(i, title ? *title : "");
  // If this process never set a title, the command fails with an empty result.
  return title ? ORVEL_OK : ORVEL_ERROR;
}

static ReturnCode console_set_title(Interp* i, int, char** argv) {
  orvel_set_result(i, set_console_title(argv[2]) ? "1" : "0");
  return ORVEL_OK;
}

static ReturnCode console_close(Interp* i, int, char**) {
  close_console();
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// showcursor, hidecursor
static ReturnCode console_cursor(Interp* i, int, char** argv) {
  // Only "showcursor" shows the cursor; hidecursor, the only other word routed here, hides it.
  plat::console_cursor_visible(orvel_iequals(argv[1], "showcursor"));
  orvel_set_result(i, "0");
  return ORVEL_OK;
}

// width, height
static ReturnCode console_size(Interp* i, int, char** argv) {
  orvel_set_result_int(i, orvel_iequals(argv[1], "width") ? window_width() : window_height());
  return ORVEL_OK;
}

// attribute, curx, cury
static ReturnCode console_query(Interp* i, int, char** argv) {
  open_console();
  const bool attribute = orvel_iequals(argv[1], "attribute");
  const int value = !console_present() ? 0
                    : attribute        ? get_text_attribute()
                    : orvel_iequals(argv[1], "curx") ? cursor_column()
                                                     : cursor_row();
  // Attribute 0 is a valid answer, but the cursor position is 1-based, so a column or row of 0
  // means it could not be read and is reported as a failure.
  if (!console_present() || (!attribute && value == 0)) {
    orvelReport(i, "%s %s: Failed\n", argv[0], argv[1]);
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  orvel_set_result_int(i, value);
  return ORVEL_OK;
}

using ConsoleFn = ReturnCode (*)(Interp*, int, char**);

// In the order they are tried; scroll needs six words and set_title three, else they
// are not recognised.
constexpr SubcommandRow<ConsoleFn> kConsoleSubcommands[] = {
    {"hide", console_window},         {"show", console_window},
    {"setfocus", console_window},     {"maximize", console_window},
    {"minimize", console_window},     {"center", console_window},
    {"noborders", console_window},    {"borders", console_window},
    {"hidden", console_hidden},       {"move", console_move},
    {"fullscreen", console_fullscreen}, {"scroll", console_scroll, 0, false, 6},
    {"get_title", console_get_title}, {"set_title", console_set_title, 0, false, 3},
    {"close", console_close},         {"showcursor", console_cursor},
    {"hidecursor", console_cursor},   {"width", console_size},
    {"height", console_size},         {"attribute", console_query},
    {"curx", console_query},          {"cury", console_query},
};

// console subcommand ?arg ...?
static ReturnCode orvelCommandConsole(Interp* i, int argc, char** argv, void*) {
  const SubcommandRow<ConsoleFn>* row = nullptr;
  // Any result other than found reports an invalid command. That includes scroll or set_title
  // given with too few words.
  if (orvel_match_subcommand(kConsoleSubcommands, argc, argv[1], row) == SubcommandMatch::found)
    return row->fn(i, argc, argv);
  orvelReport(i, "%s: Invalid command '%s'\n", argv[0], argv[1]);
  return ORVEL_ERROR;
}

// gotoxy and screen read their arguments without checking argc, so they rely on the word counts
// given here.
constexpr CommandSpec kConsoleCommands[] = {
    {"box", orvelCommandBox, 5, 0},         {"clreol", orvelCommandClrEol}, {"cls", orvelCommandCls},
    {"console", orvelCommandConsole, 2, 0}, {"gotoxy", orvelCommandGotoXY, 3, 3}, {"newline", orvelCommandNewline},
    {"screen", orvelCommandScreen, 2, 2},   {"tab", orvelCommandTab},       {"textcolor", orvelCommandTextColor},
};

void register_console_commands(Interp* i) {
  orvel_register_table(i, kConsoleCommands, std::size(kConsoleCommands));
}
