# An extra closing bracket is reported; the text still runs, as source runs it.
puts before
puts a]
