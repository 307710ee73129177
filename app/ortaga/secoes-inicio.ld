/* The constants the start reads, kept together ahead of the other read-only data: the byte strings, short
   UTF-16 texts and constant pools of every file, type names, the meta-object tables, the processor's
   feature table, and the UTF-16 texts of the folders that run before the login window. Mixed with all the
   others (merged strings are spread by their hash) a start reads a little of every page of them. */
SECTIONS {
  .rodata.inicio : {
    *(.rodata.str1.*) *(.rodata.str2.2) *(.rodata.cst*) *(.rodata._ZTS*) *mocs_compilation.cpp.o(.rodata .rodata.*)
    *libgcc.a:cpuinfo.o(.rodata)
    *main.cpp.o(.rodata.str2.*) *AvisoJanela.cpp.o(.rodata.str2.*)
    *libortaga_base.a:*(.rodata.str2.*) *libortaga_db.a:*(.rodata.str2.*) *libortaga_ui.a:*(.rodata.str2.*)
    *libortaga_datamodule.a:*(.rodata.str2.*) *libortaga_core.a:*(.rodata.str2.*)
    *libortaga_platform_sistema.a:*(.rodata.str2.*) *libortaga_platform_ini.a:*(.rodata.str2.*)
    *libortaga_admin.a:*(.rodata.str2.*) *libortaga_screens_core.a:*(.rodata.str2.*)
  }
}
INSERT BEFORE .rodata;
