# Word counts: the subcommands that check them give the common report with the
# table of words and code 6; the others take missing words as empty.
foreach words {
  {dict}
  {dict create a}
  {dict set d k}
  {dict get}
  {dict item {a 1}}
  {dict walk}
  {dict debug}
  {dict size}
  {dict size a b}
  {dict merge}
  {dict for {k v} {a 1}}
  {dict for {k v} {a 1} {} extra}
  {dict remove}
  {dict replace}
  {dict lappend d}
  {dict append d}
  {dict map {k v} {a 1}}
  {dict with t}
  {dict clear}
} {puts [catch $words]}

# No count check: keys, values, exists, info and unset.
puts "<[dict keys]>"
puts "<[dict values]>"
puts [dict exists]
puts [catch {dict info}]
puts [catch {dict unset}]
# Words after the body of dict map are ignored.
puts [dict map {k v} {a 1} {set v 2} extra]
