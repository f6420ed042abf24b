# Writes a C++ source holding the bytes of every image listed in the resource
# scripts, as a table from resource id to bytes. Run by the build with
#   -DRC_FILES=<script,...> -DRC_DIR=<their folder> -DOUTPUT=<generated .cpp>
set(image_dir "${RC_DIR}")
string(REPLACE "," ";" scripts "${RC_FILES}")
set(entries "")
foreach(script IN LISTS scripts)
  file(STRINGS "${RC_DIR}/${script}" script_entries REGEX "^[0-9]+ PNG \"[^\"]+\"$")
  list(APPEND entries ${script_entries})
endforeach()

set(arrays "")
set(table "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^([0-9]+) PNG \"([^\"]+)\"$" "\\1;\\2" parts "${entry}")
  list(GET parts 0 id)
  list(GET parts 1 file)
  file(READ "${image_dir}/${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char image${id}[${size}] = {${bytes}};\n")
  string(APPEND table "    {${id}, image${id}, ${size}},\n")
endforeach()

file(WRITE "${OUTPUT}.tmp" "// Generated from ${RC_FILES}; do not edit.\n"
  "#include \"EmbeddedImages.h\"\n\nnamespace {\n${arrays}\n"
  "const EmbeddedImage images[] = {\n${table}};\n} // namespace\n\n"
  "const EmbeddedImage* FindEmbeddedImage(int id)\n{\n"
  "    for (const EmbeddedImage& image : images)\n"
  "        if (image.id == id) return &image;\n"
  "    return nullptr;\n}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
