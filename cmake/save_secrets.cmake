# The save file's key is derived from key material and salt kept outside version control, in the
# file VQ_SAVE_SECRETS_FILE names: 64 hex digits (32 bytes) on the first line, 16 (8 bytes) on the
# second. scripts/dev makes a random one per checkout (.save-secrets) and keeps it, so rebuilds
# read earlier saves. The bytes go to a source in the build folder only.
set(VQ_SAVE_SECRETS_FILE "" CACHE FILEPATH "File holding the save key material and salt as hex, one per line")

# vq_save_secrets_source(TEMPLATE OUTPUT): checks VQ_SAVE_SECRETS_FILE and configures TEMPLATE
# into the build folder with @VQ_SAVE_KEY_MATERIAL_BYTES@ and @VQ_SAVE_SALT_BYTES@ filled in;
# OUTPUT names the variable that receives the generated source's path.
function(vq_save_secrets_source template output)
  if(NOT VQ_SAVE_SECRETS_FILE)
    message(FATAL_ERROR "VQ_SAVE_SECRETS_FILE is not set: configure with -DVQ_SAVE_SECRETS_FILE=<file> "
                        "(scripts/dev makes .save-secrets in the checkout and passes it)")
  endif()
  if(NOT EXISTS "${VQ_SAVE_SECRETS_FILE}")
    message(FATAL_ERROR "VQ_SAVE_SECRETS_FILE names ${VQ_SAVE_SECRETS_FILE}, which does not exist")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VQ_SAVE_SECRETS_FILE}")
  file(STRINGS "${VQ_SAVE_SECRETS_FILE}" lines)
  list(LENGTH lines count)
  set(bad "${VQ_SAVE_SECRETS_FILE} is malformed: it must hold two lines of hex digits, \
the key material (64 digits) and the salt (16 digits)")
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "${bad}")
  endif()
  foreach(part IN ITEMS KEY_MATERIAL:0:64 SALT:1:16)
    string(REPLACE ":" ";" part "${part}")
    list(GET part 0 name)
    list(GET part 1 index)
    list(GET part 2 digits)
    list(GET lines ${index} line)
    string(STRIP "${line}" line)
    string(LENGTH "${line}" length)
    if(NOT length EQUAL digits OR NOT line MATCHES "^[0-9a-fA-F]+$")
      message(FATAL_ERROR "${bad}")
    endif()
    string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," VQ_SAVE_${name}_BYTES "${line}")
  endforeach()
  get_filename_component(source_name "${template}" NAME_WLE)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${source_name}")
  configure_file("${template}" "${generated}" @ONLY)
  set(${output} "${generated}" PARENT_SCOPE)
endfunction()
