# array find (search by value) and array item (element with a default).
# Keys 1..12 in a 250-bucket table are listed 11 12 8 2 9 4 5 6 3 7 1 10
# (buckets 31 46 62 73 106 113 117 117 165 193 220 232; 6 follows 5 in bucket 117).
array set months {1 January 2 February 3 March 4 April 5 May 6 June 7 July 8 August 9 September 10 October 11 November 12 December}

# The calendar's look-up: the first three letters in any case.
puts [array find months jan -nocase -length 3]
puts [array find months Jan -length 3]
puts "<[array find months jan -length 3]>"
# Occurrences count in listing order; 0 and 1 both mean the first.
puts [array find months Ju -length 2]
puts [array find months Ju 0 -length 2]
puts [array find months Ju 1 -length 2]
puts [array find months Ju 2 -length 2]
puts "<[array find months Ju 3 -length 2]>"
# Without a length the whole value counts; only the first n characters count with one.
puts [array find months May]
puts "<[array find months Ma]>"
puts [array find months MARCH -nocase]
puts [array find months Jux -length 2]
puts [array find months June -length 0]
puts [array find months June -length -5]
puts "<[array find months {}]>"
puts [catch {array find nosuch x}]
puts [catch {array find months}]

# array item: exact by default, the last default word wins.
puts [array item months 3]
puts "<[array item months 13]>"
puts [array item months 13 none]
puts [array item months 13 a b]
array set mix {Key val}
puts "<[array item mix key]>"
puts [array item mix key -nocase]
puts [array item mix KEY dflt -NOCASE]
puts [catch {array item nosuch k}]
puts [array item nosuch k dflt -nocomplain]
puts "<[array item nosuch k -nocomplain]>"
set plain 1
puts [catch {array item plain k}]
