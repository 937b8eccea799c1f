# karvel_add_version_block(<target> <description template>): configures the template (@VAR@
# references) and compiles it into <target> as its version block (ELF section .kvversion).
function(karvel_add_version_block target template)
  set(text_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.txt)
  configure_file(${template} ${text_file} @ONLY)
  file(READ ${text_file} KARVEL_VERSION_TEXT)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_block.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
"// Generated from ${template}: this program's version block.
__attribute__((section(\".kvversion\"), used)) extern const char karvelVersionBlock[] = R\"kvvb(@KARVEL_VERSION_TEXT@)kvvb\";
" @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
