# The layers of the tree, bottom-up, and the configure-time check of the links between them.
#
# A target takes the layer of the folder it is defined in (the first layer, from the bottom, with a pattern
# that matches the folder's path: "x" the folder itself, "x/*" any folder below it). It may link targets of
# its own layer or of a lower one, never of a higher one, and no library may reach itself through its links
# (a cycle). Below the screens only the window libraries may link Qt Widgets (Qt PrintSupport brings it
# along); the fiscal, receipt printer and tax-file libraries link neither Qt Widgets, even when named among
# the window libraries, nor Qt Sql.
# Test libraries (testsupport, */testing) and programs (tests, tools, apps) are held to the first rule only.
#
# The domain layer is ordered too: each of its floors may use the floors under it. A new domain folder goes
# into the floor of the highest folder it links (or into a new floor above it), its screens into screens/.
set(ORTAGA_LAYERS
  "base=testsupport,base,base/*"
  "platform=platform/*"
  "db=db,db/*"
  "ui=ui,ui/*"
  "datamodule=datamodule,datamodule/*"
  "core=core,core/*"
  # Domain, bottom-up: the fiscal document core and the receipt printer (no database) ...
  "fiscal-core=fiscal/core,fiscal/core/*,pos/printer,pos/printer/*"
  # ... the documents, tax files and their printing (fiscal/nfe, cte, mdfe, sat, sped, danfe ...) ...
  "fiscal=fiscal/*"
  # ... the registers every other domain reads ...
  "cadastros=catalog,catalog/*,parties,parties/*"
  # ... money ...
  "finance=finance,finance/*"
  # ... sales and purchases ...
  "operations=pos,pos/*,purchases,purchases/*,quotes,quotes/*,service_orders,service_orders/*"
  # ... and the fiscal side of sales and notes (NFC-e and SAT of a sale, NF-e issuing, the tax files read from
  # the documents, the XML uploader).
  "fiscal-operations=pos_fiscal,pos_fiscal/*,nfe_docs,nfe_docs/*,mdfe_docs,mdfe_docs/*,taxfiles,taxfiles/*,cte_docs,cte_docs/*,uploader"
  # ... and the administration of the whole (company, settings, backups of the sale's database).
  "administration=admin,admin/*"
  "screens=screens/*,uploader/window,uploader/tests"
  "app=app/*")
# Libraries below the screens that are window libraries themselves: the window helpers and the report
# layer's preview and system printers (the report layer itself only draws).
set(ORTAGA_LAYERS_WINDOWS "ui;platform/report/preview")
# Libraries that never reach Qt Widgets: the printed documents draw through the report layer and print
# through the printer the program hands them.
set(ORTAGA_LAYERS_NO_WIDGETS "fiscal/*;pos/printer;taxfiles;taxfiles/*")
# Libraries that never reach the database.
set(ORTAGA_LAYERS_NO_SQL "fiscal/*;pos/printer")
set(ORTAGA_LAYERS_TEST_FOLDERS "testsupport;*/testing;*/tests")

# True when `path` matches one of the patterns ("x" the folder itself, "x/*" any folder below x).
function(_ortaga_layers_match out path patterns)
  foreach(_p IN LISTS patterns)
    if(_p MATCHES "^(.*)/\\*$")
      string(LENGTH "${CMAKE_MATCH_1}/" _n)
      string(SUBSTRING "${path}/" 0 ${_n} _inicio)
      if(_inicio STREQUAL "${CMAKE_MATCH_1}/" AND NOT path STREQUAL CMAKE_MATCH_1)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(_p MATCHES "^\\*/(.*)$")
      if(path MATCHES "/${CMAKE_MATCH_1}$")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(path STREQUAL _p)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Index (0 = bottom) and name of the layer of a folder; -1 when no layer names it.
function(_ortaga_layers_of folder out_index out_name)
  set(_i 0)
  foreach(_camada IN LISTS ORTAGA_LAYERS)
    string(REPLACE "=" ";" _partes "${_camada}")
    list(POP_FRONT _partes _nome)
    string(REPLACE "," ";" _pastas "${_partes}")
    _ortaga_layers_match(_sim "${folder}" "${_pastas}")
    if(_sim)
      set(${out_index} ${_i} PARENT_SCOPE)
      set(${out_name} ${_nome} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _i "${_i} + 1")
  endforeach()
  set(${out_index} -1 PARENT_SCOPE)
  set(${out_name} "" PARENT_SCOPE)
endfunction()

# Records one node of the link graph: its folder ("" for an outside target such as Qt6::Widgets), its kind
# (LIBRARY, SCHEMA, PROGRAM or OUTSIDE) and the names it links. A SCHEMA library holds a folder's tables and
# no code: a test may link the tables of any layer to build its database.
function(ortaga_layers_node name)
  cmake_parse_arguments(N "" "FOLDER;KIND" "LINKS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORTAGA_LAYERS_NODES "${name}")
  set_property(GLOBAL PROPERTY "ORTAGA_LAYERS_FOLDER_${name}" "${N_FOLDER}")
  set_property(GLOBAL PROPERTY "ORTAGA_LAYERS_KIND_${name}" "${N_KIND}")
  set_property(GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${name}" "${N_LINKS}")
endfunction()

# Every node reachable from `name` through its links (itself excluded), memoised.
function(_ortaga_layers_closure name out)
  get_property(_feito GLOBAL PROPERTY "ORTAGA_LAYERS_CLOSURE_DONE_${name}")
  if(_feito)
    get_property(_r GLOBAL PROPERTY "ORTAGA_LAYERS_CLOSURE_${name}")
    set(${out} "${_r}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "ORTAGA_LAYERS_CLOSURE_DONE_${name}" TRUE) # a cycle ends here
  get_property(_ligacoes GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${name}")
  set(_r)
  foreach(_l IN LISTS _ligacoes)
    list(APPEND _r "${_l}")
    _ortaga_layers_closure("${_l}" _sub)
    list(APPEND _r ${_sub})
  endforeach()
  list(REMOVE_DUPLICATES _r)
  set_property(GLOBAL PROPERTY "ORTAGA_LAYERS_CLOSURE_${name}" "${_r}")
  set(${out} "${_r}" PARENT_SCOPE)
endfunction()

# The first direct link of `name` through which `alvo` is reached (for the messages).
function(_ortaga_layers_via name alvo out)
  get_property(_ligacoes GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${name}")
  foreach(_l IN LISTS _ligacoes)
    _ortaga_layers_closure("${_l}" _sub)
    if(_l STREQUAL alvo OR alvo IN_LIST _sub)
      set(${out} "${_l}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The first cycle through `name` among the recorded libraries and programs, as "a -> b -> a" ("" when none).
function(_ortaga_layers_cycle name out)
  set(_caminho "${name}")
  set(_vistos "${name}")
  # Depth-first walk with an explicit stack of pending links per depth (CMake recursion is shallow).
  get_property(_pendentes_0 GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${name}")
  set(_nivel 0)
  while(_nivel GREATER_EQUAL 0)
    if(_pendentes_${_nivel})
      list(POP_FRONT _pendentes_${_nivel} _prox)
      get_property(_tipo GLOBAL PROPERTY "ORTAGA_LAYERS_KIND_${_prox}")
      if(NOT _tipo OR _tipo STREQUAL "OUTSIDE")
        continue()
      endif()
      if(_prox STREQUAL name)
        list(APPEND _caminho "${name}")
        list(JOIN _caminho " -> " _texto)
        set(${out} "${_texto}" PARENT_SCOPE)
        return()
      endif()
      if(_prox IN_LIST _vistos)
        continue()
      endif()
      list(APPEND _vistos "${_prox}")
      list(APPEND _caminho "${_prox}")
      math(EXPR _nivel "${_nivel} + 1")
      get_property(_pendentes_${_nivel} GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${_prox}")
    else()
      list(POP_BACK _caminho)
      math(EXPR _nivel "${_nivel} - 1")
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Checks the recorded graph; `out` gets one message per fault (empty when the tree is sound).
function(ortaga_layers_check out)
  get_property(_nos GLOBAL PROPERTY ORTAGA_LAYERS_NODES)
  set(_erros)
  set(_telas -1)
  set(_i 0)
  foreach(_camada IN LISTS ORTAGA_LAYERS)
    if(_camada MATCHES "^screens=")
      set(_telas ${_i})
    endif()
    math(EXPR _i "${_i} + 1")
  endforeach()
  foreach(_no IN LISTS _nos)
    get_property(_pasta GLOBAL PROPERTY "ORTAGA_LAYERS_FOLDER_${_no}")
    get_property(_tipo GLOBAL PROPERTY "ORTAGA_LAYERS_KIND_${_no}")
    if(_tipo STREQUAL "OUTSIDE")
      continue()
    endif()
    _ortaga_layers_of("${_pasta}" _indice _camada)
    if(_indice LESS 0)
      list(APPEND _erros "${_no}: a pasta ${_pasta} não está em nenhuma camada (cmake/OrtagaLayers.cmake)")
      continue()
    endif()
    get_property(_ligacoes GLOBAL PROPERTY "ORTAGA_LAYERS_LINKS_${_no}")
    foreach(_l IN LISTS _ligacoes)
      get_property(_tl GLOBAL PROPERTY "ORTAGA_LAYERS_KIND_${_l}")
      if(NOT _tl OR _tl STREQUAL "OUTSIDE")
        continue()
      endif()
      get_property(_pl GLOBAL PROPERTY "ORTAGA_LAYERS_FOLDER_${_l}")
      _ortaga_layers_of("${_pl}" _il _cl)
      _ortaga_layers_match(_teste "${_pasta}" "${ORTAGA_LAYERS_TEST_FOLDERS}")
      if(_il GREATER _indice AND NOT (_teste AND _tl STREQUAL "SCHEMA"))
        list(APPEND _erros "${_no} (camada ${_camada}) liga ${_l} (camada ${_cl}), de uma camada acima")
      endif()
    endforeach()
    _ortaga_layers_cycle("${_no}" _ciclo)
    if(_ciclo)
      # Reported once, by the first of its members in the order they were recorded.
      string(REPLACE " -> " ";" _membros "${_ciclo}")
      set(_primeiro "")
      foreach(_m IN LISTS _nos)
        if(_m IN_LIST _membros)
          set(_primeiro "${_m}")
          break()
        endif()
      endforeach()
      if(_primeiro STREQUAL _no)
        list(APPEND _erros "ciclo de ligações: ${_ciclo}")
      endif()
    endif()
    if(NOT _tipo STREQUAL "LIBRARY")
      continue()
    endif()
    _ortaga_layers_match(_teste "${_pasta}" "${ORTAGA_LAYERS_TEST_FOLDERS}")
    if(_teste)
      continue()
    endif()
    _ortaga_layers_closure("${_no}" _alcance)
    _ortaga_layers_match(_janelas "${_pasta}" "${ORTAGA_LAYERS_WINDOWS}")
    _ortaga_layers_match(_semjanelas "${_pasta}" "${ORTAGA_LAYERS_NO_WIDGETS}")
    if("Qt6::Widgets" IN_LIST _alcance)
      _ortaga_layers_via("${_no}" "Qt6::Widgets" _via)
      if(_semjanelas)
        list(APPEND _erros "${_no} (${_pasta}: fiscal, impressora ou arquivo fiscal) liga Qt6::Widgets por meio de ${_via}")
      elseif(_indice LESS _telas AND NOT _janelas)
        list(APPEND _erros "${_no} (camada ${_camada}, abaixo das telas) liga Qt6::Widgets por meio de ${_via}")
      endif()
    endif()
    _ortaga_layers_match(_sembanco "${_pasta}" "${ORTAGA_LAYERS_NO_SQL}")
    if(_sembanco AND "Qt6::Sql" IN_LIST _alcance)
      _ortaga_layers_via("${_no}" "Qt6::Sql" _via)
      list(APPEND _erros "${_no} (${_pasta}: fiscal, impressora ou arquivo fiscal) liga Qt6::Sql por meio de ${_via}")
    endif()
  endforeach()
  set(${out} "${_erros}" PARENT_SCOPE)
endfunction()

# A link as written in a target's properties, reduced to a target name ("" when it names none).
function(_ortaga_layers_name entrada out)
  set(_e "${entrada}")
  if(_e MATCHES "^\\$<(TARGET_NAME_IF_EXISTS|LINK_ONLY):([^>]+)>$")
    set(_e "${CMAKE_MATCH_2}")
  endif()
  string(REGEX REPLACE "::@.*$" "" _e "${_e}")
  if(TARGET "${_e}")
    get_target_property(_alias "${_e}" ALIASED_TARGET)
    if(_alias)
      set(_e "${_alias}")
    endif()
    set(${out} "${_e}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(_ortaga_layers_record_target alvo)
  get_property(_visto GLOBAL PROPERTY "ORTAGA_LAYERS_KIND_${alvo}" SET)
  if(_visto)
    return()
  endif()
  get_target_property(_tipo ${alvo} TYPE)
  get_target_property(_importado ${alvo} IMPORTED)
  set(_brutas)
  if(NOT _tipo STREQUAL "INTERFACE_LIBRARY" AND NOT _importado)
    get_target_property(_brutas ${alvo} LINK_LIBRARIES)
  endif()
  get_target_property(_interface ${alvo} INTERFACE_LINK_LIBRARIES)
  set(_ligacoes)
  foreach(_b IN LISTS _brutas _interface)
    if(_b AND NOT _b MATCHES "-NOTFOUND$")
      _ortaga_layers_name("${_b}" _n)
      if(_n)
        list(APPEND _ligacoes "${_n}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _ligacoes)
  if(_importado)
    ortaga_layers_node(${alvo} KIND OUTSIDE LINKS ${_ligacoes})
  else()
    get_target_property(_fonte ${alvo} SOURCE_DIR)
    file(RELATIVE_PATH _pasta "${CMAKE_SOURCE_DIR}" "${_fonte}")
    get_target_property(_esquema ${alvo} ORTAGA_SCHEMA)
    if(_tipo STREQUAL "EXECUTABLE")
      set(_tipo PROGRAM)
    elseif(_esquema)
      set(_tipo SCHEMA)
    else()
      set(_tipo LIBRARY)
    endif()
    ortaga_layers_node(${alvo} FOLDER "${_pasta}" KIND ${_tipo} LINKS ${_ligacoes})
  endif()
  foreach(_l IN LISTS _ligacoes)
    _ortaga_layers_record_target(${_l})
  endforeach()
endfunction()

function(_ortaga_layers_targets dir out)
  get_property(_alvos DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subpastas DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subpastas)
    _ortaga_layers_targets("${_s}" _sub)
    list(APPEND _alvos ${_sub})
  endforeach()
  set(${out} "${_alvos}" PARENT_SCOPE)
endfunction()

# The check of the configured project: every target that builds code, with what it links. A fault stops the
# configuration, so a build never goes on with a link across the layers.
function(ortaga_check_layers)
  _ortaga_layers_targets("${CMAKE_SOURCE_DIR}" _alvos)
  foreach(_a IN LISTS _alvos)
    if(_a MATCHES "^ortaga_pch_")
      continue() # carriers of the shared precompiled header: build plumbing, no code
    endif()
    get_target_property(_tipo ${_a} TYPE)
    if(_tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      _ortaga_layers_record_target(${_a})
    endif()
  endforeach()
  ortaga_layers_check(_erros)
  if(_erros)
    list(JOIN _erros "\n  " _texto)
    message(FATAL_ERROR "Ligações fora das camadas:\n  ${_texto}")
  endif()
endfunction()
