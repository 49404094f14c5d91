/* Where the shipped program's code and constants lie in its file, so that start-up makes as few of
   its pages resident as it can. On a read fault the kernel maps the faulting page's neighbours
   that are already cached with it, up to an aligned 64 KiB window: a page no start-up code or
   constant lies on still becomes resident when it lies beside one that does. Augments the
   linker's default script: the input sections named here are claimed before the default's. */

/* The constants beside the dynamic linker's tables, which every start reads whole, instead of
   beside the unwinding tables: those are read only when an exception is thrown, and in a mapping
   of their own no start-up read brings them in. */
SECTIONS
{
  .rodata.start : { *(.rodata .rodata.* .gnu.linkonce.r.*) }
}
INSERT AFTER .relr.dyn;

/* The code the compiler knows to be cold (error paths, and the parts of functions only failures
   reach) in a mapping of its own, beyond the unwinding tables: a neighbour of no page start-up
   runs, where beside the other code the windows mapped around start-up's faults would bring much
   of it in. Page-aligned, so that it is a segment of its own rather than making the tables before
   it executable. */
SECTIONS
{
  . = ALIGN(CONSTANT (MAXPAGESIZE));
  .text.unlikely : { *(.text.unlikely .text.*_unlikely .text.unlikely.*) }
}
INSERT AFTER .gcc_except_table;
