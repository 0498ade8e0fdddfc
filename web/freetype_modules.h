/* FreeType's modules in the web build (web/libs.sh puts this file in place of
 * FreeType's own ftmodule.h): the TrueType driver with the tables it reads and the anti-aliased
 * renderer, which is all that SDL_ttf needs to draw DejaVu Sans. Without the auto-hinter
 * the fonts' own hinting is used, as it is on the desktop. */
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
