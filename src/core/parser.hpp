// The tokeniser that cuts script text into the pieces the evaluator substitutes.
#pragma once

enum TokenType : int {
  PT_ESC = 0,
  PT_STR = 1,
  PT_CMD = 2,
  PT_VAR = 3,
  PT_SEP = 4,
  PT_EOL = 5,
  PT_EOF = 6,
  PT_FLOAT = 7,
  PT_NONE = 8,
  PT_EXPAND = 9,
  PT_UNKNOWN = 10,
};

// Where the brackets of a text close, found while an enclosing bracket was scanned:
// the scanner records the closing "]" of every bracket it meets inside another
// (when it starts outside quotes), so that scanning that inner bracket again, as
// the first token of its own script, costs no second pass over its text. Shared by
// a script and the scripts of its brackets, which lie in the same text.
struct BracketEnds;
// The opening "[" of a bracket and its closing "]", as positions in the text.
void orvel_free_bracket_ends(BracketEnds* ends);
BracketEnds* orvel_new_bracket_ends();

// Scanner state over one text; the text must stay unchanged while it is parsed.
// A token spans start..end inclusive and is empty when end < start.
struct Parser {
  const char* text = nullptr;
  const char* p = nullptr;
  int len = 0;
  const char* start = nullptr;
  const char* end = nullptr;
  TokenType type = PT_EOL;
  int insidequote = 0;
  int has_subscript = 0;
  const char* subscript_start = nullptr;
  const char* subscript_end = nullptr;
  int subscript_len = 0;
  // Where the text really ends; lets the scanner work on texts with embedded NULs
  // the same way as on the terminated prefix.
  const char* limit = nullptr;
  BracketEnds* bracket_ends = nullptr;  // optional, see BracketEnds
};

void orvelInitParser(Parser* p, const char* text);
void orvelInitParser(Parser* p, const char* text, int length);
// A character a plain $name may hold.
bool orvel_is_name_char(char c);
// Scans the next token; 0, or 1 for a syntax error.
int orvelGetToken(Parser* p);
