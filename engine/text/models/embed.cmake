# Writes the file INPUT into the C++ source OUTPUT as the character array NAME of namespace engine.
file(READ ${INPUT} text)
file(WRITE ${OUTPUT} "// Made by the build from ${INPUT}.\nnamespace engine {\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"text(${text})text\";\n}  // namespace engine\n")
