// The compiled form of a script: its text cut once into the pieces the evaluator
// substitutes, so that a body run many times is never scanned again.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/parser.hpp"
#include "support/value.hpp"

struct CompiledScript;

// The words of a command line made only of literal words, built at its first run:
// such a line is the same every time, so it is dispatched without being assembled.
struct LiteralLine {
  std::vector<Value> words;
  std::vector<char*> argv;  // the words' texts and a closing null
};

// One piece of a command line. Separators are gone: a piece knows whether it starts
// a word (a blank or a line end came before it) and whether a {*} marker before it
// asks for its value to be expanded into words.
struct Part {
  TokenType type;      // PT_ESC, PT_STR, PT_CMD, PT_VAR, PT_EXPAND (a literal {*}),
                       // PT_EOL (end of a command line), PT_EOF, PT_UNKNOWN (syntax error)
  bool starts_word;
  bool expand;
  bool has_subscript;
  bool plain_var;      // a $name with no subscript and no nested reference: its name is
                       // the token's text up to name_len (a NUL ends it)
  int name_len;
  // On the first piece of a command line whose words are single literal pieces (and
  // whose first word is no number and no "::" name): the number of its pieces.
  int literal_line;
  // On the first piece of a command line whose words are single pieces, each a
  // literal, a plain $name or a bracket, the first a literal as above (and not all
  // literals): the number of its pieces.
  int simple_line;
  bool bracket_line;   // a bracket that alone makes its command line
  int start, end;      // the token's text, start..end inclusive; empty when end < start
  int sub_start, sub_len;
  int context;         // where a syntax error is quoted from

  // Where the evaluator found what this piece names, the last time it ran: the
  // variable of a plain $name, the command of a literal first word, the compiled
  // form of a bracket. Each is checked before use, so a stale one only costs a search.
  mutable VarLookupCache var_cache;
  mutable const Interp* cmd_owner = nullptr;
  mutable uint64_t cmd_generation = 0;
  mutable size_t cmd_index = 0;
  mutable std::shared_ptr<const CompiledScript> script;
  mutable int script_len = 0;  // the bracket text up to its first NUL
  mutable Value literal;       // the token's text as a value, made at its first use
  mutable std::unique_ptr<LiteralLine> line;  // the words of a literal line

  std::string_view text_in(const char* base) const {
    return end >= start ? std::string_view(base + start, static_cast<size_t>(end - start + 1)) : std::string_view();
  }
};

struct CompiledScript : ValueReading {
  const char* text = nullptr;  // the script's text; its owner outlives this form
  int length = 0;
  std::vector<Part> parts;     // ends with PT_EOF or PT_UNKNOWN
  bool has_error = false;
  // Where the brackets of the whole text close, shared with the scripts of its
  // brackets, so that compiling nested brackets costs time in proportion to the text.
  std::shared_ptr<BracketEnds> bracket_ends;
};

// Compiles text[0..length) (which must stay unchanged while the form is used); the
// script of a bracket passes its parent's bracket ends.
std::shared_ptr<const CompiledScript> orvel_compile(const char* text, int length,
                                                    std::shared_ptr<BracketEnds> ends = nullptr);

// The compiled form of a value's text, kept as the value's reading.
std::shared_ptr<const CompiledScript> orvel_compiled(const Value& v);
