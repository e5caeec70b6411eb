# An extra closing bracket is reported, and source runs none of the file.
puts before
puts a]
