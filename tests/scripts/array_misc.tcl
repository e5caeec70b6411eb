# array size, trim, create/dim, statistics, setint, append, blank, walk, and the
# dispatch of subcommands.

array set z {a 1 b 2 c 3}
puts [array size z]
puts "<[array size nosuch]>"

# trim: both ends by default, -left / -right as the last word, a set of characters.
array set t {a {  x  } b {--y--}}
array trim t
puts "<$t(a)><$t(b)>"
array trim t -
puts "<$t(b)>"
array set t2 {a { x } b {-y-}}
array trim t2 -left
puts "<$t2(a)><$t2(b)>"
array trim t2 - -right
puts "<$t2(a)><$t2(b)>"
array trim t2 -y x
puts "<$t2(a)><$t2(b)>"
puts [catch {array trim nosuch}]

# Bucket counts: dim and create keep what they are given (at least 1); a table
# with one bucket chains every key: first key first, then the newest first.
dim d 1
set d(p) 1
set d(q) 2
set d(r) 3
set d(s) 4
puts "<[array names d]>"
array statistics d
puts [catch {dim d 5}]
set pv 1
puts [catch {dim pv 5}]
dim z0 0
set z0(a) 1
set z0(b) 2
set z0(c) 3
puts "<[array names z0]>"
puts [catch {array create c0 0}]
array create c3 3
array statistics c3
array create c1
set c1(a) 1
set c1(b) 2
set c1(c) 3
puts "<[array names c1]>"
puts [catch {array create c1}]
# An element write makes 250 buckets.
array set big {a 1}
array statistics big
puts [catch {array statistics nosuch}]

# setint: keys 0, 1, ... in a 100-bucket table (0:29 1:20 2:23 5:17 6:67);
# further lists carry on after the ones before.
puts "<[array setint si {a b c}]>"
puts [array get si]
array statistics si
array setint si2 {a b} {c d} {e f}
puts [array size si2]
puts $si2(0)$si2(2)$si2(4)$si2(5)
array setint si3 {x y} -base 5
puts "<[array names si3]>"
array setint si4 {x} -base -3
puts [array names si4]
puts [catch {array setint si5 {}}]
set plain 1
puts [catch {array setint plain {a}}]
array setint sc {a} -const
puts [catch {array setint sc {b}}]
puts [catch {array setint se {a} {}}]
puts $se(0)

# append: the elements 0 .. count-1 of the source go after the target's entries.
array set src {0 a 1 b 2 c}
array set dst {0 x}
puts [array append dst src]
puts $dst(1)$dst(2)$dst(3)
puts [array append dst src 2]
puts $dst(4)$dst(5)
puts [array append newdst src 5]
puts [array get newdst]
puts [array append dst2 nosrc]
puts [array exists dst2]
puts [array append src src]
puts $src(3)$src(4)$src(5)

# blank: count elements holding a value (empty by default), from -start on.
puts [array blank bl 3]
puts "<$bl(0)$bl(1)$bl(2)>"
puts [array blank bl 2 z -start 5]
puts $bl(5)$bl(6)
puts [array blank bl 2 -start 10]
puts "<$bl(10)$bl(11)>"
puts [array size bl]
puts [array blank bl -4]
# Numeric keys are 32-bit numbers: past the largest they wrap to negative ones.
puts [array blank bw 2 x -start 2147483647]
puts [array get bw]
array set bc {x 1} -const
puts [catch {array blank bc 2}]

# walk: the dump of the table (bare: key and value), or the integer keys in order.
# Listing order of wk: 0 2 5 1 (buckets 29 73 117 220).
array set wk {0 zero 1 one 2 two 5 five}
array walk wk -integer
array walk wk 2 -integer
array walk wk -bare
array walk wk -bare 100
# In CGI mode the dump is wrapped for a page.
set ::tcl_cgi 1
array walk wk -bare 30
set ::tcl_cgi 0
puts [catch {array walk nosuch}]

# Dispatch.
puts [catch {array frob a b}]
puts [catch {array size}]
