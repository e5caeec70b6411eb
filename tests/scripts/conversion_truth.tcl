# Truth values: true, false and bool look at word 1 or at their own name; sbool
# gives -1 for any 32-bit reading that is not 0.
foreach script "
  true false bool {true 0} {false 1} {bool 5} {bool 0} {bool TRUE} {bool False}
  {bool abc} {bool 4294967296} {bool 4294967297} {bool -1}
  {sbool 7} {sbool 0} {sbool -3} {sbool 4294967296} {sbool x}
" {
  puts "$script = [eval $script]"
}
