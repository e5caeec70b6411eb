# The URL and address conversions, and what http refuses before it connects.
foreach t {{a b&c} 100% {} {$-_.!*(),} {/?=&:} ~} {puts "urlencode <[urlencode $t]>"}
puts "quote and high byte: [urlencode [format %c%c 39 233]]"
foreach t {a+b%26c 100%25 a%2 50%off %4g %zz %41%42 + %} {puts "urldecode <$t> <[urldecode $t]>"}
foreach t {192.168.1.1 10.0.0.010 255.255.255.255 0.0.0.0 {} 1.2.3.4.5 1.2.3 256.1.1.1 1000.1.1.1
           0377.0.0.1 09.0.0.1 {1 2 3 4} 1.2.3.4x 12a.3.4.5} {
  puts "ip_to_long <$t> [ip_to_long $t]"
}
foreach t {3232235777 0 4294967295 -1 4294967296 167772168 abc} {puts "long_to_ip <$t> [long_to_ip $t]"}

puts "https: [catch {http https://example.invalid/}]"
puts "ftp: [catch {http Ftp://example.invalid/}]"
puts "quiet: [catch {http HTTPS://example.invalid/ -nocomplain}]"
puts "refused: [catch {http 127.0.0.1:1/index.html}]"
puts "refused quietly: [catch {http 127.0.0.1:1/index.html -nocomplain}]"
puts "port word: [catch {http 127.0.0.1:80/ 1}]"
puts "control character: [catch {http "127.0.0.1:1/a\nb"}]"

# The password never shows in the stack trace.
set pw s3cret
option stacktrace on
catch {http 127.0.0.1:1/ -u ann -p $pw}
option stacktrace off
