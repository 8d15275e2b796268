/*
 * Gives each panel and each addressed control two forms from one list: the object name the
 * resource file uses and the integer id the program uses. kPanelNames holds the panel names in
 * load order. TALVEX_CONTROL_ROLES is an X-macro that takes a one-argument macro and applies it to
 * every control name in turn. The enum below expands it into ids, and RegisterControlRoles expands
 * it again into id and name pairs, so both come from the same list in the same order and adding,
 * removing or reordering an entry changes the id of every later control.
 */
#pragma once

// Panels and controls by role: the object names the resource file gives them and the
// ids the program uses. Only this header names them.

// Panels, in their load order.
inline constexpr const char* kPanelNames[] = {"MAINP",  "DATAP",   "GRAPHP",  "TEACHP1",  "TEACHP2",
                                              "SCOPEP", "COLBIGP", "GRPBIGP", "PASSWORDP"};
// A separate literal, not derived from kPanelNames, so adding or removing a panel name means
// changing this count too; it equals the nine names above, whose order follows the nine handle
// fields of PanelHandles, main through password. A loop from 0 below kPanelCount reads
// kPanelNames[0], "MAINP", through kPanelNames[8], "PASSWORDP".
inline constexpr int kPanelCount = 9;

// Controls: X(id) gives the id and, as a string, the object name. Every control that the
// program addresses (those with a callback and the displays it writes), by panel and page;
// docs/panels.md says what each one is.
#define TALVEX_CONTROL_ROLES(X)                                                                    \
    /* Main panel: branding, SEND/GET/GO/STOP, memory target, parameter set, tabs. */              \
    X(MAINP_DECO_BRANDING)                                                                         \
    X(MAINP_PICTURE_LOGO)                                                                          \
    X(MAINP_BUTTON_SEND)                                                                           \
    X(MAINP_BUTTON_GET)                                                                            \
    X(MAINP_BUTTON_GO)                                                                             \
    X(MAINP_BUTTON_STOP)                                                                           \
    X(MAINP_RADIO_RAM)                                                                             \
    X(MAINP_RADIO_EEPROM)                                                                          \
    X(MAINP_RADIO_FILE)                                                                            \
    X(MAINP_RADIO_PARASET0)                                                                        \
    X(MAINP_RADIO_PARASET1)                                                                        \
    X(MAINP_TAB_MAIN)                                                                              \
    /* Connection page (main tab page 0). */                                                       \
    X(CONN_RING_INTERFACE)                                                                         \
    X(CONN_STRING_ID)                                                                              \
    X(CONN_NUM_COM_PORT)                                                                           \
    X(CONN_RING_BAUDRATE)                                                                          \
    X(CONN_COMBO_SERVER)                                                                           \
    X(CONN_STRING_PORT_NUMBER)                                                                     \
    X(CONN_BUTTON_CHANGE_BAUDRATE)                                                                 \
    X(CONN_BUTTON_TRY_TO_CONNECT)                                                                  \
    X(CONN_BUTTON_ACCEPT)                                                                          \
    X(CONN_BUTTON_HW_INFO_FILE)                                                                    \
    X(CONN_TEXTBOX_LOG)                                                                            \
    X(CONN_TEXT_COM_DEVICE)                                                                        \
    /* Parameter page (main tab page 1): the sensor parameters. */                                 \
    X(PARA_NUM_POWER)                                                                              \
    X(PARA_RING_POWER_MODE)                                                                        \
    X(PARA_NUM_DYNWIN_LO)                                                                          \
    X(PARA_NUM_DYNWIN_HI)                                                                          \
    X(PARA_RING_LED_MODE)                                                                          \
    X(PARA_RING_GAIN)                                                                              \
    X(PARA_NUM_INTEGRAL)                                                                           \
    X(PARA_NUM_AVERAGE)                                                                            \
    X(PARA_RING_CALC_MODE)                                                                         \
    X(PARA_RING_EVAL_MODE)                                                                         \
    X(PARA_NUM_MAX_VEC_NO)                                                                         \
    X(PARA_RING_DIG_OUTMODE)                                                                       \
    X(PARA_NUM_INTLIM)                                                                             \
    X(PARA_RING_TRIGGER)                                                                           \
    X(PARA_RING_EXTEACH)                                                                           \
    /* Groups page (main tab page 2): COLOR GROUP, group and hold tables. */                       \
    X(GROUPS_RING_COLOR_GROUP)                                                                     \
    X(GROUPS_NUM_RESET_HOLD)                                                                       \
    X(GROUPS_BUTTON_RESET_GROUP_TABLE)                                                             \
    X(GROUPS_BUTTON_RESET_HOLD_TABLE)                                                              \
    X(GROUPS_TABLE_GROUP)                                                                          \
    X(GROUPS_TABLE_HOLD)                                                                           \
    /* Teach page (main tab page 3): teach table, No., teach commands. */                          \
    X(TEACH_NUM_NO)                                                                                \
    X(TEACH_CHECK_INC)                                                                             \
    X(TEACH_BUTTON_TEACH_DATA_TO)                                                                  \
    X(TEACH_BUTTON_TEACH_MEAN_VAL)                                                                 \
    X(TEACH_BUTTON_TEACH_REC_VAL)                                                                  \
    X(TEACH_TABLE)                                                                                 \
    X(TEACH_BUTTON_RESET_TABLE)                                                                    \
    /* Recorder page (main tab page 4). */                                                         \
    X(REC_BUTTON_SEL_REC_FILE)                                                                     \
    X(REC_STRING_ID)                                                                               \
    X(REC_STRING_REC_FILE)                                                                         \
    X(REC_RING_MODE)                                                                               \
    X(REC_BUTTON_SHOW_GRAPH)                                                                       \
    X(REC_NUM_INTERVAL)                                                                            \
    X(REC_NUM_VALUES)                                                                              \
    X(REC_NUM_DAYS)                                                                                \
    X(REC_NUM_HOURS)                                                                               \
    X(REC_NUM_MINUTES)                                                                             \
    X(REC_NUM_SECONDS)                                                                             \
    X(REC_NUM_RECORDED)                                                                            \
    X(REC_NUM_REMAINING)                                                                           \
    X(REC_NUM_ROWS)                                                                                \
    X(REC_BUTTON_START_RECORD)                                                                     \
    X(REC_BUTTON_STOP_RECORD)                                                                      \
    X(REC_BUTTON_MANUAL_RECORD)                                                                    \
    X(REC_BUTTON_START_TRIG_REC)                                                                   \
    X(REC_DECO_RECORD_TIME)                                                                        \
    /* Calibration page (main tab page 5): white calibration. */                                   \
    X(CAL_DECO_CALIBRATE)                                                                          \
    X(CAL_NUM_CF_RED)                                                                              \
    X(CAL_NUM_CF_GREEN)                                                                            \
    X(CAL_NUM_CF_BLUE)                                                                             \
    X(CAL_NUM_SET_VALUE)                                                                           \
    X(CAL_NUM_MAX_DELTA)                                                                           \
    X(CAL_BUTTON_SEND_CF)                                                                          \
    X(CAL_BUTTON_GET_CF)                                                                           \
    X(CAL_BUTTON_CALC_CF)                                                                          \
    X(CAL_BUTTON_SELF_CAL)                                                                         \
    X(CAL_NUM_RAW_RED)                                                                             \
    X(CAL_NUM_RAW_GREEN)                                                                           \
    X(CAL_NUM_RAW_BLUE)                                                                            \
    X(CAL_BAR_RAW_RED)                                                                             \
    X(CAL_BAR_RAW_GREEN)                                                                           \
    X(CAL_BAR_RAW_BLUE)                                                                            \
    X(CAL_NUM_RAW_DELTA)                                                                           \
    X(CAL_NUM_TEMP)                                                                                \
    X(CAL_BAR_RED)                                                                                 \
    X(CAL_BAR_GREEN)                                                                               \
    X(CAL_BAR_BLUE)                                                                                \
    /* Row-colour page (main tab page 6): row colours, table attributes. */                        \
    X(ROWCOL_RING_MODE)                                                                            \
    X(ROWCOL_NUM_ROW)                                                                              \
    X(ROWCOL_RING_COLOR)                                                                           \
    X(ROWCOL_BUTTON_SET_ROW_COLOR)                                                                 \
    X(ROWCOL_BUTTON_SAVE)                                                                          \
    X(ROWCOL_BUTTON_GET)                                                                           \
    X(ROWCOL_BUTTON_RESET)                                                                         \
    X(ROWCOL_TABLE)                                                                                \
    /* Vedir settings page (main tab page 7): scan settings and commands. */                       \
    X(VEDIR_RING_TRIGGER_MODE)                                                                     \
    X(VEDIR_RING_REC_SIGNAL)                                                                       \
    X(VEDIR_NUM_PRE_TRIG)                                                                          \
    X(VEDIR_NUM_TRIGGER_LEVEL)                                                                     \
    X(VEDIR_NUM_SCAN_RATE)                                                                         \
    X(VEDIR_NUM_CYCLE_TIME)                                                                        \
    X(VEDIR_NUM_SCAN_FREQ)                                                                         \
    X(VEDIR_BUTTON_GET_CYCLE_TIME)                                                                 \
    X(VEDIR_BUTTON_SCAN)                                                                           \
    X(VEDIR_BUTTON_BREAK_SCAN)                                                                     \
    X(VEDIR_TEXTBOX_COMMENT)                                                                       \
    X(VEDIR_BUTTON_PRINT)                                                                          \
    /* Service page (main tab page 8): offset compensation. */                                     \
    X(SERVICE_NUM_RED_OFFSET)                                                                      \
    X(SERVICE_NUM_GREEN_OFFSET)                                                                    \
    X(SERVICE_NUM_BLUE_OFFSET)                                                                     \
    X(SERVICE_NUM_RED_OFFSET_DISP)                                                                 \
    X(SERVICE_NUM_GREEN_OFFSET_DISP)                                                               \
    X(SERVICE_NUM_BLUE_OFFSET_DISP)                                                                \
    X(SERVICE_BUTTON_SEND_OFFSET)                                                                  \
    X(SERVICE_BUTTON_GET_OFFSET)                                                                   \
    X(SERVICE_BUTTON_CALC_OFFSET)                                                                  \
    X(SERVICE_BUTTON_CLOSE)                                                                        \
    /* Data panel: status, connection, live numbers, indicators, data tabs. */                     \
    X(DATAP_STRING_STATUS)                                                                         \
    X(DATAP_NUM_COM_PORT)                                                                          \
    X(DATAP_STRING_SERVER)                                                                         \
    X(DATAP_NUM_RED)                                                                               \
    X(DATAP_NUM_GREEN)                                                                             \
    X(DATAP_NUM_BLUE)                                                                              \
    X(DATAP_NUM_X)                                                                                 \
    X(DATAP_NUM_Y)                                                                                 \
    X(DATAP_NUM_INT)                                                                               \
    X(DATAP_NUM_DELTA_C)                                                                           \
    X(DATAP_NUM_COLOR)                                                                             \
    X(DATAP_NUM_GROUP)                                                                             \
    X(DATAP_LED_TRIGGER)                                                                           \
    X(DATAP_LED_OUT0)                                                                              \
    X(DATAP_LED_OUT1)                                                                              \
    X(DATAP_COLOR_RGB)                                                                             \
    X(DATAP_TAB_DATA)                                                                              \
    /* Data tab page 0 (RGB): strip chart, RGB numbers, minimum and maximum. */                    \
    X(DATA_RGB_CHART)                                                                              \
    X(DATA_RGB_NUM_RED)                                                                            \
    X(DATA_RGB_NUM_GREEN)                                                                          \
    X(DATA_RGB_NUM_BLUE)                                                                           \
    X(DATA_RGB_NUM_MIN_RED)                                                                        \
    X(DATA_RGB_NUM_MAX_RED)                                                                        \
    X(DATA_RGB_NUM_MIN_GREEN)                                                                      \
    X(DATA_RGB_NUM_MAX_GREEN)                                                                      \
    X(DATA_RGB_NUM_MIN_BLUE)                                                                       \
    X(DATA_RGB_NUM_MAX_BLUE)                                                                       \
    /* Data tab page 1 (X Y INT): the three coordinate strip charts. */                            \
    X(DATA_XYI_CHART_X)                                                                            \
    X(DATA_XYI_CHART_Y)                                                                            \
    X(DATA_XYI_CHART_INT)                                                                          \
    X(DATA_XYI_NUM_RED)                                                                            \
    X(DATA_XYI_NUM_GREEN)                                                                          \
    X(DATA_XYI_NUM_BLUE)                                                                           \
    /* Data tab page 2 (2D): colour graph and intensity graph. */                                  \
    X(DATA_2D_GRAPH_COLOR)                                                                         \
    X(DATA_2D_GRAPH_INT)                                                                           \
    X(DATA_2D_NUM_RED)                                                                             \
    X(DATA_2D_NUM_GREEN)                                                                           \
    X(DATA_2D_NUM_BLUE)                                                                            \
    /* Data tab page 3 (3D): three projection graphs and an RGB strip chart. */                    \
    X(DATA_3D_GRAPH_XY)                                                                            \
    X(DATA_3D_GRAPH_XINT)                                                                          \
    X(DATA_3D_GRAPH_YINT)                                                                          \
    X(DATA_3D_CHART_RGB)                                                                           \
    /* Graph panel: SIGNAL, one graph and one number per signal. */                                \
    X(GRAPHP_RING_SIGNAL)                                                                          \
    X(GRAPHP_BUTTON_CLOSE)                                                                         \
    X(GRAPHP_NUM_RED)                                                                              \
    X(GRAPHP_NUM_GREEN)                                                                            \
    X(GRAPHP_NUM_BLUE)                                                                             \
    X(GRAPHP_NUM_X)                                                                                \
    X(GRAPHP_NUM_Y)                                                                                \
    X(GRAPHP_NUM_INT)                                                                              \
    X(GRAPHP_NUM_TEMP)                                                                             \
    X(GRAPHP_GRAPH_RED)                                                                            \
    X(GRAPHP_GRAPH_GREEN)                                                                          \
    X(GRAPHP_GRAPH_BLUE)                                                                           \
    X(GRAPHP_GRAPH_X)                                                                              \
    X(GRAPHP_GRAPH_Y)                                                                              \
    X(GRAPHP_GRAPH_INT)                                                                            \
    X(GRAPHP_GRAPH_TEMP)                                                                           \
    /* Teach panel 1: teach by capture. */                                                         \
    X(TP1_NUM_RED)                                                                                 \
    X(TP1_NUM_GREEN)                                                                               \
    X(TP1_NUM_BLUE)                                                                                \
    X(TP1_TABLE_VALUES)                                                                            \
    X(TP1_TABLE_MEAN)                                                                              \
    X(TP1_NUM_COUNTER)                                                                             \
    X(TP1_NUM_MAX_DELTA_XY)                                                                        \
    X(TP1_NUM_MAX_DELTA_INT)                                                                       \
    X(TP1_RING_TEACH_CTO_WITH)                                                                     \
    X(TP1_NUM_VALUE_CTO)                                                                           \
    X(TP1_RING_TEACH_ITO_WITH)                                                                     \
    X(TP1_NUM_VALUE_ITO)                                                                           \
    X(TP1_BUTTON_CAPTURE)                                                                          \
    X(TP1_BUTTON_UNDO)                                                                             \
    X(TP1_BUTTON_RESET)                                                                            \
    X(TP1_BUTTON_TEACH)                                                                            \
    X(TP1_BUTTON_CLOSE)                                                                            \
    /* Teach panel 2: teach by recording. */                                                       \
    X(TP2_GRAPH_XY)                                                                                \
    X(TP2_GRAPH_XINT)                                                                              \
    X(TP2_GRAPH_YINT)                                                                              \
    X(TP2_NUM_X)                                                                                   \
    X(TP2_NUM_Y)                                                                                   \
    X(TP2_NUM_INT)                                                                                 \
    X(TP2_NUM_COUNTER)                                                                             \
    X(TP2_BUTTON_START)                                                                            \
    X(TP2_BUTTON_RESET)                                                                            \
    X(TP2_BUTTON_TEACH)                                                                            \
    X(TP2_BUTTON_CLOSE)                                                                            \
    /* Vedir panel: scope and digital graphs, cursors' deltas, zoom. */                            \
    X(SCOPEP_RING_SIGNAL)                                                                          \
    X(SCOPEP_NUM_DELTA_X)                                                                          \
    X(SCOPEP_NUM_DELTA_Y)                                                                          \
    X(SCOPEP_BUTTON_ZOOM11)                                                                        \
    X(SCOPEP_BUTTON_CLOSE)                                                                         \
    X(SCOPEP_TEXT_SCANNING)                                                                        \
    X(SCOPEP_GRAPH_SCOPE)                                                                          \
    X(SCOPEP_GRAPH_DIGITAL)                                                                        \
    /* Big colour display. */                                                                      \
    X(COLBIGP_NUM_COLOR)                                                                           \
    X(COLBIGP_TEXT_ID)                                                                             \
    /* Big group display. */                                                                       \
    X(GRPBIGP_NUM_GROUP)                                                                           \
    X(GRPBIGP_TEXT_ID)                                                                             \
    /* Password panel. */                                                                          \
    X(PASSWORDP_STRING_PASSWORD)

// Ids of the controls, in list order: ROLE_NONE takes 0 and each enumerator is one more than the
// one before, so MAINP_DECO_BRANDING is 1, MAINP_PICTURE_LOGO 2 and MAINP_BUTTON_SEND 3.
// ROLE_COUNT follows the last entry, PASSWORDP_STRING_PASSWORD, so it is one more than the number
// of listed controls and every control id lies in 1 to ROLE_COUNT - 1. Being an unscoped enum over
// int, the names convert to int and can be passed straight to functions taking a control int, as
// the busy state code does.
enum ControlRole : int {
    // Reserves 0 so that no listed control has id 0; an array indexed directly by id therefore
    // needs ROLE_COUNT entries, with entry 0 belonging to no control. Without this line every id
    // would shift down by one, making MAINP_DECO_BRANDING 0.
    ROLE_NONE = 0,
// Emits each control name followed by a comma, so X(MAINP_BUTTON_SEND) becomes MAINP_BUTTON_SEND,
// and the last entry also ends in a comma, leaving ROLE_COUNT as the next enumerator. The helper
// is defined for this single expansion and undefined right after, so it does not stay defined in
// every file that includes this header, and roles.cpp can define its own helper for the second
// expansion.
#define TALVEX_ROLE_ENUM(name) name,
    // The list's section notes are block comments because the backslashes join the whole
    // definition into one logical line, where a line comment would swallow every entry after it;
    // the preprocessor strips these notes before expansion, so they add no enumerators. Each entry
    // must be a valid identifier distinct from every other, since one name becomes both an
    // enumerator here and, through #name, the string registered in roles.cpp; a repeated name
    // would fail to compile here as a redeclared enumerator.
    TALVEX_CONTROL_ROLES(TALVEX_ROLE_ENUM)
#undef TALVEX_ROLE_ENUM
        ROLE_COUNT
};

// Tells the run-time layer the object name of every control id.
void RegisterControlRoles();
