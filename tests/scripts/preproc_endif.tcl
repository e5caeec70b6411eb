# The pass stops at an #endif without #if; source runs none of the file.
puts before
#endif
puts after
