# #exit ends the script text; what comes before it still runs.
puts before
#exit
puts after
