# min and max (64-bit integers), mean and median (doubles, "%.15f"), mode (exact texts).
puts "min/max: [min 0 5] [max -5 0 -3] [min 3] [max 3] [min 7 -2 4] [max 1.9 1.2] [min abc 5] [max 9223372036854775807 -9223372036854775808]"
puts "mean: [mean 1 2] [mean 5] [mean 1 2 3 4] [mean 0.1 0.2] [mean -1 1] [mean 1e3 1]"
# Sorted by value; an even count takes the lower middle value.
puts "median: [median 1 3 2 4] [median 1.7 1.2] [median 5] [median 3 1 2] [median 10 9 -1 100 7] [median 10 9] [median 1e3 2]"
puts "mode: [mode a b b a] [mode 1 2 2 3 3 3] [mode x y y] [mode 1 1.0 1.0] [mode b a a b b]"
