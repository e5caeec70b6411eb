// Unit tests of the command table: tables registered in bulk (one table, or the tables
// of several modules at once) give the table that registering their rows one by one
// gives: sorted by the name comparison, the first registration of a name winning.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/interp.hpp"

namespace {

ReturnCode handler_a(Interp*, int, char**, void*) { return ORVEL_OK; }
ReturnCode handler_b(Interp*, int, char**, void*) { return ORVEL_OK; }
ReturnCode handler_c(Interp*, int, char**, void*) { return ORVEL_OK; }

class CommandTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_interp_ = _pglobal_interp;
    orvelCreateInterp(&interp_);
  }
  void TearDown() override { _pglobal_interp = saved_interp_; }

  // The names in table order, each with its handler.
  std::vector<std::pair<std::string, CommandHandler>> table() const {
    std::vector<std::pair<std::string, CommandHandler>> out;
    for (const Command& c : interp_.commands) out.emplace_back(c.name, c.handler);
    return out;
  }
  CommandHandler handler_of(const char* name) {
    Command* c = orvelGetCommand(&interp_, name);
    return c ? c->handler : nullptr;
  }

  Interp interp_;
  Interp* saved_interp_ = nullptr;
};

constexpr CommandSpec kFirstModule[] = {
    {"puts", handler_a}, {"set", handler_a}, {"incr", handler_a}, {"set", handler_b},  // second "set" loses
    {"\xe9t\xe9", handler_a},                                                          // sorts before "a..."
    {"append", handler_a},
};
constexpr CommandSpec kSecondModule[] = {
    {"incr", handler_b},  // registered by the first module already
    {"zz", handler_b},
    {"Z", handler_b},
    {"append2", handler_b},
};
void register_first(Interp* i) { orvel_register_table(i, kFirstModule, std::size(kFirstModule)); }
void register_second(Interp* i) { orvel_register_table(i, kSecondModule, std::size(kSecondModule)); }
// A registrar that also registers a command directly, in between two tables.
void register_direct(Interp* i) {
  EXPECT_EQ(orvelRegisterCommand(i, "puts", handler_c, nullptr, 0), ORVEL_DEFINED);
  EXPECT_EQ(orvelRegisterCommand(i, "direct", handler_c, nullptr, 0), 0);
}

TEST_F(CommandTable, ModulesInBulkKeepTheFirstRegistrationAndTheSortOrder) {
  const ModuleRegistrar modules[] = {register_first, register_direct, register_second};
  const uint64_t generation = orvel_command_generation;
  orvel_register_modules(&interp_, modules, std::size(modules));
  const std::vector<std::pair<std::string, CommandHandler>> expected = {
      {"\xe9t\xe9", handler_a}, {"Z", handler_b},   {"append", handler_a}, {"append2", handler_b},
      {"direct", handler_c},    {"incr", handler_a}, {"puts", handler_a},  {"set", handler_a},
      {"zz", handler_b},
  };
  EXPECT_EQ(table(), expected);
  EXPECT_EQ(orvel_command_generation - generation, expected.size());
  for (const auto& [name, handler] : expected) EXPECT_EQ(handler_of(name.c_str()), handler) << name;
  EXPECT_EQ(orvelGetCommand(&interp_, "missing"), nullptr);
}

TEST_F(CommandTable, TableAfterExistingCommandsKeepsThem) {
  int data = 0;
  ASSERT_EQ(orvelRegisterCommand(&interp_, "set", handler_c, &data, 1), 0);
  ASSERT_EQ(orvelRegisterCommand(&interp_, "::append", handler_c, nullptr, 0), 0);
  register_first(&interp_);
  Command* set = orvelGetCommand(&interp_, "set");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->handler, handler_c);
  EXPECT_EQ(set->privdata, &data);
  EXPECT_EQ(set->flags, 1);
  // "append" names the command registered as "::append".
  EXPECT_EQ(handler_of("append"), handler_c);
  EXPECT_EQ(table().size(), 5u);  // ::append and set, then puts, incr and the accented name
  EXPECT_EQ(handler_of("puts"), handler_a);
}

TEST_F(CommandTable, GlobalPrefixInATableIsRegisteredRowByRow) {
  constexpr CommandSpec rows[] = {{"::foo", handler_a}, {"foo", handler_b}, {"bar", handler_b}};
  orvel_register_table(&interp_, rows, std::size(rows));
  Interp one_by_one;
  orvelCreateInterp(&one_by_one);
  for (const CommandSpec& row : rows) orvelRegisterCommand(&one_by_one, row.name, row.handler, nullptr, 0);
  std::vector<std::pair<std::string, CommandHandler>> expected;
  for (const Command& c : one_by_one.commands) expected.emplace_back(c.name, c.handler);
  EXPECT_EQ(table(), expected);
  EXPECT_EQ(expected.size(), 2u);  // "foo" is the name of "::foo"
}

std::vector<std::vector<CommandSpec>>* g_random_specs = nullptr;
template <size_t T>
void register_random(Interp* i) {
  const std::vector<CommandSpec>& rows = (*g_random_specs)[T];
  orvel_register_table(i, rows.data(), rows.size());
}

// Random tables with repeated names and bytes above 127, registered in bulk and one
// row at a time, give the same table.
TEST_F(CommandTable, BulkAndOneByOneGiveTheSameTable) {
  std::mt19937 rng(7);
  const char letters[] = {'a', 'b', 'c', 'A', '_', '\x80', '\xff', ':'};
  std::vector<std::vector<std::string>> names(6);
  std::vector<std::vector<CommandSpec>> specs(6);
  const CommandHandler handlers[] = {handler_a, handler_b, handler_c};
  for (size_t t = 0; t < names.size(); t++) {
    for (int k = 0; k < 40; k++) {
      std::string n(1 + rng() % 3, 'a');
      for (char& ch : n) ch = letters[rng() % std::size(letters)];
      if (n[0] == ':') n[0] = 'x';  // no global prefix: those take the row-by-row path anyway
      names[t].push_back(n);
    }
    for (size_t k = 0; k < names[t].size(); k++)
      specs[t].push_back({names[t][k].c_str(), handlers[(t + k) % std::size(handlers)]});
  }

  Interp one_by_one;
  orvelCreateInterp(&one_by_one);
  for (const auto& rows : specs)
    for (const CommandSpec& row : rows) orvelRegisterCommand(&one_by_one, row.name, row.handler, nullptr, 0);

  // Table by table into one interpreter, all at once into another.
  for (const auto& rows : specs) orvel_register_table(&interp_, rows.data(), rows.size());
  g_random_specs = &specs;
  const ModuleRegistrar modules[] = {register_random<0>, register_random<1>, register_random<2>,
                                     register_random<3>, register_random<4>, register_random<5>};
  Interp bulk;
  orvelCreateInterp(&bulk);
  orvel_register_modules(&bulk, modules, std::size(modules));

  std::vector<std::pair<std::string, CommandHandler>> expected;
  for (const Command& c : one_by_one.commands) expected.emplace_back(c.name, c.handler);
  std::vector<std::pair<std::string, CommandHandler>> in_bulk;
  for (const Command& c : bulk.commands) in_bulk.emplace_back(c.name, c.handler);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(table(), expected);
  EXPECT_EQ(in_bulk, expected);
  for (const auto& [name, handler] : expected) EXPECT_EQ(handler_of(name.c_str()), handler);
}

}  // namespace
