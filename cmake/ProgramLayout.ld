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
   reach) after all other code, at the end of the executable mapping: there it has one neighbour
   that start-up runs, where in between it would have two. */
SECTIONS
{
  .text.unlikely : { *(.text.unlikely .text.*_unlikely .text.unlikely.*) }
}
INSERT AFTER .fini;
