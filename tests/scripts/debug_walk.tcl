# walk: the variables of a frame newest first (kind right-aligned, "const" for a
# constant, the script address, the name cut at 22 characters, the value at 35), a
# count limit, -level for another frame, an empty frame, and a missing level.
proc inner {} {walk 0 -level 1}
proc outer {a} {
  set abcdefghijklmnopqrstuv x
  set abcdefghijklmnopqrstuvw y
  const c 3
  array set arr {k v}
  set d [dict create k v]
  set long 0123456789012345678901234567890123456789
  inner
  walk 2
}
outer "two words"
proc bare {} {walk; puts [catch {walk -level 7}]}
bare
