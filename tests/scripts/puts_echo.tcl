# The plain text writers.
puts
puts -nonewline
puts ""
puts "abc" -nonewline
puts ""
puts -nonewline "abc"
puts ""
puts -NoNewLine abc
puts ""
puts stdout hello extra
puts sysout to-stdout
puts sTdErR to-stderr
catch {puts STDERR x}
catch {puts 0 x}
catch {puts -5 x}
catch {puts a b c d}
catch {puts -nonewline -x}
puts "tab\there"
puts {{braced}}
puts "\{x\}"
echo abc -HEX
echo -hex
echo "é" -hex
set name value
echo name -var
puts [echo again]
catch {echo missing -var}
