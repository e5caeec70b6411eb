# lib loads the sample plug-in crc_tools by path, registers its commands, hands it the
# host routines, describes it and unloads it; a plug-in that refuses the routines
# leaves nothing behind.
set dir [getenv ORVEL_PLUGIN_DIR]
set tmp [getenv TEMP]
puts "modules: <[lib -modules]>"
puts "load: [lib $dir/crc_tools.so -list]"
puts "loaded: [lib crc_tools -loaded] [lib -loaded crc_tools] [lib CRC_TOOLS -loaded] [lib crc_tools.dll -loaded]"
puts "modules: <[lib -modules]>"

# CRC-32 check values: the standard "123456789" and a well-known sentence.
puts "crc32: [crc32 123456789] [crc32 {}] [crc32 {The quick brown fox jumps over the lazy dog}]"
crc32 abc -var c
puts "through orvelSet: $c"
set v 123456789
puts "through the variable lookup: [crc32_of v]"
puts "through list_split and the array write: [crc32_list {a {b c} 123456789} h] $h(a) $h(b c) $h(123456789)"
writefile $tmp/f.txt 123456789
puts "file crc: [file crc $tmp/f.txt]"

puts "commands: [lib crc_tools -commands]"
puts "info: [string match {1.25 2024/03/01 0x*} [lib crc_tools -info]]"
puts "description: [lib crc_tools -description]"
puts "again: [catch {lib $dir/crc_tools.so} r]"
puts "quiet: [catch {lib $dir/crc_tools.so -nocomplain} r] <$r>"
puts "replace: [lib $dir/crc_tools.so -replace -list]"

puts "unload: [lib crc_tools -unload]"
puts "gone: [is_command crc32] [lib crc_tools -loaded] <[lib -modules]>"
puts "not loaded: [catch {lib crc_tools -commands}] [catch {lib crc_tools -info}]"

# A command of the same name is kept; the others register. A .dll name means the .so.
proc crc32_of {v} {return mine}
puts "clash: [lib $dir/crc_tools.dll]"
puts "kept: [crc32_of v] [crc32 a]"
puts "unload: [lib crc_tools.dll -unload] [is_command crc32_of]"

puts "wrong routines: [catch {lib $dir/wrong_routines.so} r]"
puts "left: [is_command wrong_hello] [lib wrong_routines -loaded] <[lib -modules]>"
puts "missing: [catch {lib ./no_such_library -nocomplain} r]"

# -verbose tells what happens.
undef crc32_of
cd $dir
puts "verbose: [lib ./crc_tools -verbose]"
puts "verbose again: [catch {lib ./crc_tools -verbose}]"
puts "verbose unload: [lib crc_tools -unload -verbose]"
