# The pass stops at an #endif without #if; the text up to it still runs.
puts before
#endif
puts after
