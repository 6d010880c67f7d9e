unit VBRuntime;

// The run-time library of converted Visual Basic 6 code: VB's functions,
// statements, constants and objects with VB's semantics, for Delphi 2009+
// and Free Pascal. Generated units name it last in their uses clause so that
// its names (Trim, Format, Int, Round, Sqr...) win over the RTL's.

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}

interface

uses
  SysUtils, Variants, Types;

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

const
  vbCrLf = #13#10;
  vbCr = #13;
  vbLf = #10;
  vbNewLine = #13#10;
  vbTab = #9;
  vbBack = #8;
  vbFormFeed = #12;
  vbVerticalTab = #11;
  vbNullChar = #0;
  vbNullString = '';

  vbObjectError = Integer(-2147221504);

  // VbTriState
  vbTrue = Integer(-1);
  vbFalse = Integer(0);
  vbUseDefault = Integer(-2);

  // VbCompareMethod
  vbBinaryCompare = Integer(0);
  vbTextCompare = Integer(1);
  vbDatabaseCompare = Integer(2);

  // VbVarType
  vbEmpty = Integer(0);
  vbNull = Integer(1);
  vbInteger = Integer(2);
  vbLong = Integer(3);
  vbSingle = Integer(4);
  vbDouble = Integer(5);
  vbCurrency = Integer(6);
  vbDate = Integer(7);
  vbString = Integer(8);
  vbObject = Integer(9);
  vbError = Integer(10);
  vbBoolean = Integer(11);
  vbVariant = Integer(12);
  vbDataObject = Integer(13);
  vbDecimal = Integer(14);
  vbByte = Integer(17);
  vbLongLong = Integer(20);
  vbUserDefinedType = Integer(36);
  vbArray = Integer(8192);

  // VbMsgBoxStyle
  vbOKOnly = Integer(0);
  vbOKCancel = Integer(1);
  vbAbortRetryIgnore = Integer(2);
  vbYesNoCancel = Integer(3);
  vbYesNo = Integer(4);
  vbRetryCancel = Integer(5);
  vbCritical = Integer(16);
  vbQuestion = Integer(32);
  vbExclamation = Integer(48);
  vbInformation = Integer(64);
  vbDefaultButton1 = Integer(0);
  vbDefaultButton2 = Integer(256);
  vbDefaultButton3 = Integer(512);
  vbDefaultButton4 = Integer(768);
  vbApplicationModal = Integer(0);
  vbSystemModal = Integer(4096);
  vbMsgBoxHelpButton = Integer(16384);
  vbMsgBoxSetForeground = Integer(65536);
  vbMsgBoxRight = Integer(524288);
  vbMsgBoxRtlReading = Integer(1048576);

  // VbMsgBoxResult
  vbOK = Integer(1);
  vbCancel = Integer(2);
  vbAbort = Integer(3);
  vbRetry = Integer(4);
  vbIgnore = Integer(5);
  vbYes = Integer(6);
  vbNo = Integer(7);

  // VbDayOfWeek, VbFirstWeekOfYear
  vbUseSystemDayOfWeek = Integer(0);
  vbSunday = Integer(1);
  vbMonday = Integer(2);
  vbTuesday = Integer(3);
  vbWednesday = Integer(4);
  vbThursday = Integer(5);
  vbFriday = Integer(6);
  vbSaturday = Integer(7);
  vbUseSystem = Integer(0);
  vbFirstJan1 = Integer(1);
  vbFirstFourDays = Integer(2);
  vbFirstFullWeek = Integer(3);

  // VbDateTimeFormat
  vbGeneralDate = Integer(0);
  vbLongDate = Integer(1);
  vbShortDate = Integer(2);
  vbLongTime = Integer(3);
  vbShortTime = Integer(4);

  // VbStrConv
  vbUpperCase = Integer(1);
  vbLowerCase = Integer(2);
  vbProperCase = Integer(3);
  vbWide = Integer(4);
  vbNarrow = Integer(8);
  vbKatakana = Integer(16);
  vbHiragana = Integer(32);
  vbUnicode = Integer(64);
  vbFromUnicode = Integer(128);

  // ColorConstants
  vbBlack = Integer($000000);
  vbRed = Integer($0000FF);
  vbGreen = Integer($00FF00);
  vbYellow = Integer($00FFFF);
  vbBlue = Integer($FF0000);
  vbMagenta = Integer($FF00FF);
  vbCyan = Integer($FFFF00);
  vbWhite = Integer($FFFFFF);

  // SystemColorConstants: &H80000000 + the GetSysColor index.
  vbScrollBars = Integer(-2147483647 - 1);
  vbDesktop = vbScrollBars + 1;
  vbActiveTitleBar = vbScrollBars + 2;
  vbInactiveTitleBar = vbScrollBars + 3;
  vbMenuBar = vbScrollBars + 4;
  vbWindowBackground = vbScrollBars + 5;
  vbWindowFrame = vbScrollBars + 6;
  vbMenuText = vbScrollBars + 7;
  vbWindowText = vbScrollBars + 8;
  vbTitleBarText = vbScrollBars + 9;
  vbActiveBorder = vbScrollBars + 10;
  vbInactiveBorder = vbScrollBars + 11;
  vbApplicationWorkspace = vbScrollBars + 12;
  vbHighlight = vbScrollBars + 13;
  vbHighlightText = vbScrollBars + 14;
  vbButtonFace = vbScrollBars + 15;
  vb3DFace = vbScrollBars + 15;
  vbButtonShadow = vbScrollBars + 16;
  vb3DShadow = vbScrollBars + 16;
  vbGrayText = vbScrollBars + 17;
  vbButtonText = vbScrollBars + 18;
  vbInactiveCaptionText = vbScrollBars + 19;
  vbInactiveTitleBarText = vbScrollBars + 19;
  vb3DHighlight = vbScrollBars + 20;
  vb3DDKShadow = vbScrollBars + 21;
  vb3DLight = vbScrollBars + 22;
  vbInfoText = vbScrollBars + 23;
  vbInfoBackground = vbScrollBars + 24;

  // KeyCodeConstants
  vbKeyLButton = Integer(1);
  vbKeyRButton = Integer(2);
  vbKeyCancel = Integer(3);
  vbKeyMButton = Integer(4);
  vbKeyBack = Integer(8);
  vbKeyTab = Integer(9);
  vbKeyClear = Integer(12);
  vbKeyReturn = Integer(13);
  vbKeyShift = Integer(16);
  vbKeyControl = Integer(17);
  vbKeyMenu = Integer(18);
  vbKeyPause = Integer(19);
  vbKeyCapital = Integer(20);
  vbKeyEscape = Integer(27);
  vbKeySpace = Integer(32);
  vbKeyPageUp = Integer(33);
  vbKeyPageDown = Integer(34);
  vbKeyEnd = Integer(35);
  vbKeyHome = Integer(36);
  vbKeyLeft = Integer(37);
  vbKeyUp = Integer(38);
  vbKeyRight = Integer(39);
  vbKeyDown = Integer(40);
  vbKeySelect = Integer(41);
  vbKeyPrint = Integer(42);
  vbKeyExecute = Integer(43);
  vbKeySnapshot = Integer(44);
  vbKeyInsert = Integer(45);
  vbKeyDelete = Integer(46);
  vbKeyHelp = Integer(47);
  vbKey0 = Integer(48);
  vbKey1 = Integer(49);
  vbKey2 = Integer(50);
  vbKey3 = Integer(51);
  vbKey4 = Integer(52);
  vbKey5 = Integer(53);
  vbKey6 = Integer(54);
  vbKey7 = Integer(55);
  vbKey8 = Integer(56);
  vbKey9 = Integer(57);
  vbKeyA = Integer(65);
  vbKeyB = Integer(66);
  vbKeyC = Integer(67);
  vbKeyD = Integer(68);
  vbKeyE = Integer(69);
  vbKeyF = Integer(70);
  vbKeyG = Integer(71);
  vbKeyH = Integer(72);
  vbKeyI = Integer(73);
  vbKeyJ = Integer(74);
  vbKeyK = Integer(75);
  vbKeyL = Integer(76);
  vbKeyM = Integer(77);
  vbKeyN = Integer(78);
  vbKeyO = Integer(79);
  vbKeyP = Integer(80);
  vbKeyQ = Integer(81);
  vbKeyR = Integer(82);
  vbKeyS = Integer(83);
  vbKeyT = Integer(84);
  vbKeyU = Integer(85);
  vbKeyV = Integer(86);
  vbKeyW = Integer(87);
  vbKeyX = Integer(88);
  vbKeyY = Integer(89);
  vbKeyZ = Integer(90);
  vbKeyNumpad0 = Integer(96);
  vbKeyNumpad1 = Integer(97);
  vbKeyNumpad2 = Integer(98);
  vbKeyNumpad3 = Integer(99);
  vbKeyNumpad4 = Integer(100);
  vbKeyNumpad5 = Integer(101);
  vbKeyNumpad6 = Integer(102);
  vbKeyNumpad7 = Integer(103);
  vbKeyNumpad8 = Integer(104);
  vbKeyNumpad9 = Integer(105);
  vbKeyMultiply = Integer(106);
  vbKeyAdd = Integer(107);
  vbKeySeparator = Integer(108);
  vbKeySubtract = Integer(109);
  vbKeyDecimal = Integer(110);
  vbKeyDivide = Integer(111);
  vbKeyF1 = Integer(112);
  vbKeyF2 = Integer(113);
  vbKeyF3 = Integer(114);
  vbKeyF4 = Integer(115);
  vbKeyF5 = Integer(116);
  vbKeyF6 = Integer(117);
  vbKeyF7 = Integer(118);
  vbKeyF8 = Integer(119);
  vbKeyF9 = Integer(120);
  vbKeyF10 = Integer(121);
  vbKeyF11 = Integer(122);
  vbKeyF12 = Integer(123);
  vbKeyF13 = Integer(124);
  vbKeyF14 = Integer(125);
  vbKeyF15 = Integer(126);
  vbKeyF16 = Integer(127);
  vbKeyNumlock = Integer(144);
  vbKeyScrollLock = Integer(145);

  // VbFileAttribute
  vbNormal = Integer(0);
  vbReadOnly = Integer(1);
  vbHidden = Integer(2);
  vbSystem = Integer(4);
  vbVolume = Integer(8);
  vbDirectory = Integer(16);
  vbArchive = Integer(32);
  vbAlias = Integer(64);

  // VbAppWinStyle
  vbHide = Integer(0);
  vbNormalFocus = Integer(1);
  vbMinimizedFocus = Integer(2);
  vbMaximizedFocus = Integer(3);
  vbNormalNoFocus = Integer(4);
  vbMinimizedNoFocus = Integer(6);

  // VbCallType; vbGet (2) is left out: Pascal ignores case, and VBGet is
  // the Get statement.
  vbMethod = Integer(1);
  vbLet = Integer(4);
  vbSet = Integer(8);

  // The constants of VB's own library (forms and controls), for the code
  // that names them; what they set is the porter's.
  // AlignConstants
  vbAlignNone = Integer(0);
  vbAlignTop = Integer(1);
  vbAlignBottom = Integer(2);
  vbAlignLeft = Integer(3);
  vbAlignRight = Integer(4);
  // AlignmentConstants
  vbLeftJustify = Integer(0);
  vbRightJustify = Integer(1);
  vbCenter = Integer(2);
  // ShiftConstants
  vbShiftMask = Integer(1);
  vbCtrlMask = Integer(2);
  vbAltMask = Integer(4);
  // MouseButtonConstants
  vbLeftButton = Integer(1);
  vbRightButton = Integer(2);
  vbMiddleButton = Integer(4);
  // FormShowConstants
  vbModeless = Integer(0);
  vbModal = Integer(1);
  // FormWindowStateConstants (vbNormal is 0, as above)
  vbMinimized = Integer(1);
  vbMaximized = Integer(2);
  // ZOrderConstants
  vbBringToFront = Integer(0);
  vbSendToBack = Integer(1);
  // MousePointerConstants
  vbDefault = Integer(0);
  vbArrow = Integer(1);
  vbCrosshair = Integer(2);
  vbIbeam = Integer(3);
  vbIconPointer = Integer(4);
  vbSizePointer = Integer(5);
  vbSizeNESW = Integer(6);
  vbSizeNS = Integer(7);
  vbSizeNWSE = Integer(8);
  vbSizeWE = Integer(9);
  vbUpArrow = Integer(10);
  vbHourglass = Integer(11);
  vbNoDrop = Integer(12);
  vbArrowHourglass = Integer(13);
  vbArrowQuestion = Integer(14);
  vbSizeAll = Integer(15);
  vbCustom = Integer(99);
  // ScaleModeConstants
  vbUser = Integer(0);
  vbTwips = Integer(1);
  vbPoints = Integer(2);
  vbPixels = Integer(3);
  vbCharacters = Integer(4);
  vbInches = Integer(5);
  vbMillimeters = Integer(6);
  vbCentimeters = Integer(7);
  vbHimetric = Integer(8);
  vbContainerPosition = Integer(9);
  vbContainerSize = Integer(10);
  // ClipBoardConstants
  vbCFLink = Integer($FFFFBF00);
  vbCFRTF = Integer($FFFFBF01);
  vbCFText = Integer(1);
  vbCFBitmap = Integer(2);
  vbCFMetafile = Integer(3);
  vbCFDIB = Integer(8);
  vbCFPalette = Integer(9);
  vbCFEMetafile = Integer(14);
  vbCFFiles = Integer(15);
  // RasterOpConstants
  vbSrcCopy = Integer($00CC0020);
  vbSrcPaint = Integer($00EE0086);
  vbSrcAnd = Integer($008800C6);
  vbSrcInvert = Integer($00660046);
  vbSrcErase = Integer($00440328);
  vbNotSrcCopy = Integer($00330008);
  vbNotSrcErase = Integer($001100A6);
  vbMergeCopy = Integer($00C000CA);
  vbMergePaint = Integer($00BB0226);
  vbPatCopy = Integer($00F00021);
  vbPatPaint = Integer($00FB0A09);
  vbPatInvert = Integer($005A0049);
  vbDstInvert = Integer($00550009);
  vbBlackness = Integer($00000042);
  vbWhiteness = Integer($00FF0062);
  // OLEDropConstants and OLEDropEffectConstants
  vbOLEDropNone = Integer(0);
  vbOLEDropManual = Integer(1);
  vbOLEDropAutomatic = Integer(2);
  vbDropEffectNone = Integer(0);
  vbDropEffectCopy = Integer(1);
  vbDropEffectMove = Integer(2);
  vbDropEffectScroll = Integer($80000000);
  // AsyncReadConstants, AsyncTypeConstants, AsyncStatusCodeConstants
  vbAsyncReadSynchronousDownload = Integer(1);
  vbAsyncReadOfflineOperation = Integer(8);
  vbAsyncReadForceUpdate = Integer(16);
  vbAsyncReadResynchronize = Integer(512);
  vbAsyncReadGetFromCacheIfNetFail = Integer($00080000);
  vbAsyncTypePicture = Integer(0);
  vbAsyncTypeFile = Integer(1);
  vbAsyncTypeByteArray = Integer(2);
  vbAsyncStatusCodeError = Integer(0);
  vbAsyncStatusCodeFindingResource = Integer(1);
  vbAsyncStatusCodeConnecting = Integer(2);
  vbAsyncStatusCodeRedirecting = Integer(3);
  vbAsyncStatusCodeBeginDownloadData = Integer(4);
  vbAsyncStatusCodeDownloadingData = Integer(5);
  vbAsyncStatusCodeEndDownloadData = Integer(6);

  // Open modes of VBOpen: the values FileAttr(n, 1) returns in VB.
  omInput = Integer(1);
  omOutput = Integer(2);
  omRandom = Integer(4);
  omAppend = Integer(8);
  omBinary = Integer(32);
  // Access and Lock clauses of Open: accepted, not enforced.
  oaDefault = Integer(0);
  oaRead = Integer(1);
  oaWrite = Integer(2);
  oaReadWrite = Integer(3);
  olDefault = Integer(0);
  olShared = Integer(1);
  olLockRead = Integer(2);
  olLockWrite = Integer(3);
  olLockReadWrite = Integer(4);

// ---------------------------------------------------------------------------
// Errors and the Err, App and Debug objects
// ---------------------------------------------------------------------------

type
  {$IFDEF FPC}
  // FPC's Types unit declares it with AnsiString elements; converted code
  // names VBRuntime last, so this one (of UnicodeString) is the one it sees.
  TStringDynArray = array of string;
  {$ENDIF}

  // VBA's enumerations, which declarations name as types: Longs in VB.
  VbAppWinStyle = Integer;
  VbCalendar = Integer;
  VbCallType = Integer;
  VbCompareMethod = Integer;
  VbDateTimeFormat = Integer;
  VbDayOfWeek = Integer;
  VbFileAttribute = Integer;
  VbFirstWeekOfYear = Integer;
  VbIMEStatus = Integer;
  VbMsgBoxResult = Integer;
  VbMsgBoxStyle = Integer;
  VbQueryClose = Integer;
  VbStrConv = Integer;
  VbTriState = Integer;
  VbVarType = Integer;

  // A VB run-time error: what Err.Raise and the routines of this unit raise.
  EVBError = class(Exception)
  private
    FNumber: Integer;
    FSource: string;
    FHelpFile: string;
    FHelpContext: Integer;
    FDescription: string;
  public
    // Number's standard message as the description, the application as source.
    constructor CreateNumber(ANumber: Integer);
    constructor CreateFull(ANumber: Integer; const ASource, ADescription: string;
      const AHelpFile: string = ''; AHelpContext: Integer = 0);
    property Number: Integer read FNumber;
    property Source: string read FSource;
    // The description in full (Message may lose characters outside the
    // RTL's code page under Free Pascal).
    property Description: string read FDescription;
    property HelpFile: string read FHelpFile;
    property HelpContext: Integer read FHelpContext;
  end;

  TErrObject = class
  private
    FNumber: Integer;
    FDescription: string;
    FSource: string;
    FHelpFile: string;
    FHelpContext: Integer;
    FLastDllError: Integer;
  public
    // Raises EVBError; a missing Description is VB's message for Number, a
    // missing Source the application's title.
    procedure &Raise(Number: Integer; const Source: string = ''; const Description: string = '';
      const HelpFile: string = ''; HelpContext: Integer = 0);
    procedure Clear;
    // Fills Number, Description and Source from a caught exception.
    procedure Capture(E: Exception);
    property Number: Integer read FNumber write FNumber;
    property Description: string read FDescription write FDescription;
    property Source: string read FSource write FSource;
    property HelpFile: string read FHelpFile write FHelpFile;
    property HelpContext: Integer read FHelpContext write FHelpContext;
    property LastDllError: Integer read FLastDllError write FLastDllError;
  end;

  TVBApp = class
  private
    FTitle: string;
    FHelpFile: string;
    FCompanyName, FProductName, FFileDescription, FLegalCopyright,
      FLegalTrademarks, FComments: string;
    FMajor, FMinor, FRevision: Integer;
    FTaskVisible: Boolean;
    function GetPath: string;
    function GetEXEName: string;
    function GetHInstance: NativeInt;
    function GetPrevInstance: Boolean;
  public
    constructor Create;
    property Path: string read GetPath;
    property EXEName: string read GetEXEName;
    property Title: string read FTitle write FTitle;
    property HelpFile: string read FHelpFile write FHelpFile;
    property Major: Integer read FMajor write FMajor;
    property Minor: Integer read FMinor write FMinor;
    property Revision: Integer read FRevision write FRevision;
    property PrevInstance: Boolean read GetPrevInstance;
    property hInstance: NativeInt read GetHInstance;
    property TaskVisible: Boolean read FTaskVisible write FTaskVisible;
    property CompanyName: string read FCompanyName write FCompanyName;
    property ProductName: string read FProductName write FProductName;
    property FileDescription: string read FFileDescription write FFileDescription;
    property LegalCopyright: string read FLegalCopyright write FLegalCopyright;
    property LegalTrademarks: string read FLegalTrademarks write FLegalTrademarks;
    property Comments: string read FComments write FComments;
  end;

  // Receives each completed line of Debug output (without its line end).
  TVBTextProc = procedure(const Line: string);

  TVBDebug = class
  private
    FColumn: Integer;
    FPending: string;
    FOnOutput: TVBTextProc;
    procedure Emit(const Text: string);
  public
    constructor Create;
    // Debug.Print a; b, c;  ->  Debug.Print([a, b, c], ';,;')
    // Separators holds the separator written after each item: ';' (or ' '
    // or nothing) joins, ',' moves to the next 14-column print zone; a ';' or
    // ',' after the last item keeps the line open.
    procedure Print; overload;
    procedure Print(const Items: array of Variant); overload;
    procedure Print(const Items: array of Variant; const Separators: string); overload;
    // A compiled VB program ignores Debug.Assert; this one notes a failure
    // in the debug output and goes on.
    procedure Assert(Condition: Boolean);
    procedure Flush;
    // Where the lines go: nil sends them to the debugger (Windows) or
    // standard error.
    property OnOutput: TVBTextProc read FOnOutput write FOnOutput;
  end;

function Err: TErrObject;
// Err.Capture(E): the converted handler's first statement.
procedure ErrCapture(E: Exception); overload;
// The same for the exception being handled, inside "except".
procedure ErrCapture; overload;
function App: TVBApp;
function Debug: TVBDebug;
// VB's message for an error number ('' for 0).
function Error: string; overload;
function Error(ErrorNumber: Integer): string; overload;
// Raises error Number as VB's run time does.
procedure VBRaise(Number: Integer);

// ---------------------------------------------------------------------------
// Variants: objects, Missing, Empty, errors
// ---------------------------------------------------------------------------

// A Variant that refers to a Delphi object (not owned), as VB's Object
// variables do; VarToObject gives it back (nil for Nothing or Empty).
function VarFromObject(Obj: TObject): Variant;
function VarToObject(const V: Variant): TObject;
// The value of an omitted Optional Variant argument.
function Missing: Variant;
function Empty: Variant;
function CVErr(ErrorNumber: Integer): Variant;

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

function Left(const S: string; Length: Integer): string;
function Right(const S: string; Length: Integer): string;
function Mid(const S: string; Start: Integer): string; overload;
function Mid(const S: string; Start, Length: Integer): string; overload;
function Len(const S: string): Integer; overload;
function Len(const V: Variant): Integer; overload;
function InStr(const String1, String2: string): Integer; overload;
function InStr(Start: Integer; const String1, String2: string;
  Compare: Integer = vbBinaryCompare): Integer; overload;
function InStrRev(const StringCheck, StringMatch: string; Start: Integer = -1;
  Compare: Integer = vbBinaryCompare): Integer;
function LCase(const S: string): string;
function UCase(const S: string): string;
function Trim(const S: string): string;
function LTrim(const S: string): string;
function RTrim(const S: string): string;
function Replace(const Expression, Find, Replacement: string; Start: Integer = 1;
  Count: Integer = -1; Compare: Integer = vbBinaryCompare): string;
function Split(const Expression: string; const Delimiter: string = ' ';
  Limit: Integer = -1; Compare: Integer = vbBinaryCompare): TStringDynArray;
function Join(const SourceArray: array of string; const Delimiter: string = ' '): string; overload;
// (Free Pascal would pass a dynamic array to the Variant overload otherwise.)
function Join(const SourceArray: TStringDynArray; const Delimiter: string = ' '): string; overload;
function Join(const SourceArray: Variant; const Delimiter: string = ' '): string; overload;
function Filter(const SourceArray: array of string; const Match: string;
  Include: Boolean = True; Compare: Integer = vbBinaryCompare): TStringDynArray;
function Space(Number: Integer): string;
// String$(Number, Character): Character is a code or a string (its first char).
// (VBString would clash with vbString: Pascal ignores case.)
function StrFill(Number: Integer; const Character: Variant): string;
function StrComp(const String1, String2: string; Compare: Integer = vbBinaryCompare): Integer;
function StrReverse(const S: string): string;
function StrConv(const S: string; Conversion: Integer; LocaleID: Integer = 0): string;
// Chr/Asc use the Windows-1252 code page on every platform.
function Chr(CharCode: Integer): string;
function ChrW(CharCode: Integer): string;
function Asc(const S: string): Integer;
function AscW(const S: string): Integer;
// Byte forms work on the UTF-16LE bytes of the string.
function ChrB(CharCode: Integer): string;
function AscB(const S: string): Integer;
function LenB(const S: string): Integer;
function LeftB(const S: string; Length: Integer): string;
function RightB(const S: string; Length: Integer): string;
function MidB(const S: string; Start: Integer): string; overload;
function MidB(const S: string; Start, Length: Integer): string; overload;
function InStrB(const String1, String2: string): Integer; overload;
function InStrB(Start: Integer; const String1, String2: string): Integer; overload;
function Hex(Number: SmallInt): string; overload;
function Hex(Number: Integer): string; overload;
function Hex(Number: Int64): string; overload;
function Hex(const Number: Variant): string; overload;
function Oct(Number: SmallInt): string; overload;
function Oct(Number: Integer): string; overload;
function Oct(Number: Int64): string; overload;
function Oct(const Number: Variant): string; overload;
function Str(const Number: Variant): string;
function Val(const S: string): Double;
function Format(const Expression: Variant; const Fmt: string = '';
  FirstDayOfWeek: Integer = vbSunday; FirstWeekOfYear: Integer = vbFirstJan1): string;
function FormatNumber(const Expression: Variant; NumDigitsAfterDecimal: Integer = -1;
  IncludeLeadingDigit: Integer = vbUseDefault; UseParensForNegativeNumbers: Integer = vbUseDefault;
  GroupDigits: Integer = vbUseDefault): string;
function FormatCurrency(const Expression: Variant; NumDigitsAfterDecimal: Integer = -1;
  IncludeLeadingDigit: Integer = vbUseDefault; UseParensForNegativeNumbers: Integer = vbUseDefault;
  GroupDigits: Integer = vbUseDefault): string;
function FormatPercent(const Expression: Variant; NumDigitsAfterDecimal: Integer = -1;
  IncludeLeadingDigit: Integer = vbUseDefault; UseParensForNegativeNumbers: Integer = vbUseDefault;
  GroupDigits: Integer = vbUseDefault): string;
function FormatDateTime(const Expression: Variant; NamedFormat: Integer = vbGeneralDate): string;

// LSet/RSet of strings: Dest keeps its length.
procedure LSetStr(var Dest: string; const Source: string);
procedure RSetStr(var Dest: string; const Source: string);
// String * N: the value padded with blanks or cut to Length characters.
function FixedStr(const S: string; Length: Integer): string;
// The value of a new String * N: N Chr(0) characters.
function FixedStrInit(Length: Integer): string;
// A String * N as the N ANSI bytes VB passes to APIs and writes with Put.
procedure FixedStrToAnsi(const S: string; var Buffer; Length: Integer);
function FixedStrFromAnsi(const Buffer; Length: Integer): string;
// The Mid statement: Mid(S, Start[, Length]) = Value.
procedure MidAssign(var S: string; Start: Integer; const Value: string); overload;
procedure MidAssign(var S: string; Start, Length: Integer; const Value: string); overload;
procedure MidBAssign(var S: string; Start: Integer; const Value: string); overload;
procedure MidBAssign(var S: string; Start, Length: Integer; const Value: string); overload;

// Count copies of Ch (Free Pascal's own returns an AnsiString).
function StringOfChar(Ch: WideChar; Count: Integer): string;

// ---------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------

function CBool(const V: Variant): Boolean;
function CByte(const V: Variant): Byte;
function CInt(const V: Variant): SmallInt;
function CLng(const V: Variant): Integer;
function CLngLng(const V: Variant): Int64;
function CLngPtr(const V: Variant): NativeInt;
function CSng(const V: Variant): Single;
function CDbl(const V: Variant): Double;
function CCur(const V: Variant): Currency;
function CDate(const V: Variant): TDateTime;
function CStr(const V: Variant): string;
// The text "&" makes of a value: CStr's, and nothing for Null.
function ConcatText(const V: Variant): string;
// CStr of a Single, to its seven digits: a Single passed as a Variant
// arrives as a Double.
function SingleText(const S: Single): string;
function CVar(const V: Variant): Variant;
function CVDate(const V: Variant): Variant;

// ---------------------------------------------------------------------------
// Math
// ---------------------------------------------------------------------------

function Int(const Number: Double): Double; overload;
function Int(const Number: Variant): Variant; overload;
function Fix(const Number: Double): Double; overload;
function Fix(const Number: Variant): Variant; overload;
// Banker's rounding, as VB's Round; the result keeps the argument's subtype.
function Round(const Number: Variant; NumDigitsAfterDecimal: Integer = 0): Variant;
function Abs(Number: Integer): Integer; overload;
function Abs(Number: Int64): Int64; overload;
function Abs(Number: Double): Double; overload;
function Abs(Number: Currency): Currency; overload;
function Abs(const Number: Variant): Variant; overload;
function Sgn(const Number: Double): Integer; overload;
function Sgn(const Number: Variant): Integer; overload;
function Sqr(const Number: Double): Double;
function Atn(const Number: Double): Double;
function Sin(const Number: Double): Double;
function Cos(const Number: Double): Double;
function Tan(const Number: Double): Double;
function Exp(const Number: Double): Double;
function Log(const Number: Double): Double;
// VB's own generator: the same sequence as VB for the same seed.
function Rnd: Single; overload;
function Rnd(const Number: Single): Single; overload;
procedure Randomize; overload;
procedure Randomize(const Number: Double); overload;

// ---------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------

function Now: TDateTime;
function Date: TDateTime;
function Time: TDateTime;
function Timer: Single;
function DateAdd(const Interval: string; Number: Double; const DateValue: Variant): TDateTime;
function DateDiff(const Interval: string; const Date1, Date2: Variant;
  FirstDayOfWeek: Integer = vbSunday; FirstWeekOfYear: Integer = vbFirstJan1): Int64;
function DatePart(const Interval: string; const DateValue: Variant;
  FirstDayOfWeek: Integer = vbSunday; FirstWeekOfYear: Integer = vbFirstJan1): Integer;
function DateSerial(Year, Month, Day: Integer): TDateTime;
function TimeSerial(Hour, Minute, Second: Integer): TDateTime;
function DateValue(const S: Variant): TDateTime;
function TimeValue(const S: Variant): TDateTime;
function Year(const DateValue: Variant): Integer;
function Month(const DateValue: Variant): Integer;
function Day(const DateValue: Variant): Integer;
function Hour(const DateValue: Variant): Integer;
function Minute(const DateValue: Variant): Integer;
function Second(const DateValue: Variant): Integer;
function Weekday(const DateValue: Variant; FirstDayOfWeek: Integer = vbSunday): Integer;
function MonthName(MonthNumber: Integer; Abbreviate: Boolean = False): string;
function WeekdayName(WeekdayNumber: Integer; Abbreviate: Boolean = False;
  FirstDayOfWeek: Integer = vbUseSystemDayOfWeek): string;

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------

// Array(...): a Variant array with lower bound 0. (VBArray would clash with
// vbArray.)
function ArrayOf(const Items: array of Variant): Variant;
function LBound(const A: Variant; Dimension: Integer = 1): Integer; overload;
function UBound(const A: Variant; Dimension: Integer = 1): Integer; overload;
// Dynamic arrays start at 0; these take only dynamic arrays, never static
// ones whose bounds an open array parameter would lose.
function LBound(const A: TStringDynArray; Dimension: Integer = 1): Integer; overload;
function UBound(const A: TStringDynArray; Dimension: Integer = 1): Integer; overload;
function LBound(const A: TIntegerDynArray; Dimension: Integer = 1): Integer; overload;
function UBound(const A: TIntegerDynArray; Dimension: Integer = 1): Integer; overload;
function LBound(const A: TDoubleDynArray; Dimension: Integer = 1): Integer; overload;
function UBound(const A: TDoubleDynArray; Dimension: Integer = 1): Integer; overload;
function LBound(const A: TByteDynArray; Dimension: Integer = 1): Integer; overload;
function UBound(const A: TByteDynArray; Dimension: Integer = 1): Integer; overload;
// Erase of a Variant array: a fixed-size one keeps its bounds with every
// element reset; here, as for a dynamic one, the Variant becomes Empty.
procedure Erase(var A: Variant);

// ---------------------------------------------------------------------------
// Information
// ---------------------------------------------------------------------------

function IsNumeric(const V: Variant): Boolean;
function IsDate(const V: Variant): Boolean;
function IsEmpty(const V: Variant): Boolean;
function IsNull(const V: Variant): Boolean;
function IsObject(const V: Variant): Boolean; overload;
function IsObject(Obj: TObject): Boolean; overload;
function IsArray(const V: Variant): Boolean;
function IsMissing(const V: Variant): Boolean;
function IsError(const V: Variant): Boolean;
function VarType(const V: Variant): Integer;
function TypeName(const V: Variant): string; overload;
function TypeName(Obj: TObject): string; overload;
function IIf(Expression: Boolean; const TruePart, FalsePart: Variant): Variant;
function Choose(const Index: Double; const Choices: array of Variant): Variant;
function Switch(const ExpressionsAndValues: array of Variant): Variant;

// ---------------------------------------------------------------------------
// Interaction and the system
// ---------------------------------------------------------------------------

function VarPtr(var V): NativeInt;
function StrPtr(const S: string): NativeInt;
function ObjPtr(Obj: TObject): NativeInt; overload;
function ObjPtr(const Obj: IInterface): NativeInt; overload;
function RGB(Red, Green, Blue: Integer): Integer;
function QBColor(Color: Integer): Integer;
function Environ(const Name: string): string; overload;
function Environ(Number: Integer): string; overload;
function Command: string;
function DoEvents: Integer;
procedure Beep;
function Shell(const PathName: string; WindowStyle: Integer = vbMinimizedFocus): Double;
function MsgBox(const Prompt: Variant; Buttons: Integer = vbOKOnly; const Title: string = ''): Integer;
function InputBox(const Prompt: string; const Title: string = ''; const Default: string = ''): string;
function CreateObject(const ClassName: string; const ServerName: string = ''): Variant;
function GetObject(const PathName: string = ''; const ClassName: string = ''): Variant;
// CallByName(Obj, "Name", vbMethod, [Arg1, Arg2]): late binding through
// IDispatch; error 438 for an object without it (and outside Windows).
function CallByName(const Obj: Variant; const ProcName: string; CallType: Integer;
  const Args: array of Variant): Variant;
function GetSetting(const AppName, Section, Key: string; const Default: string = ''): string;
procedure SaveSetting(const AppName, Section, Key, Setting: string);
procedure DeleteSetting(const AppName: string; const Section: string = ''; const Key: string = '');
function GetAllSettings(const AppName, Section: string): Variant;

// ---------------------------------------------------------------------------
// Files by number
// ---------------------------------------------------------------------------

// Open PathName For Mode [Access ...] [Lock] As #FileNumber [Len = RecLength]
procedure VBOpen(FileNumber: Integer; const PathName: string; Mode: Integer;
  Access: Integer = oaDefault; Lock: Integer = olDefault; RecLength: Integer = -1);
procedure VBClose; overload;
procedure VBClose(FileNumber: Integer); overload;
procedure VBClose(const FileNumbers: array of Integer); overload;
procedure VBReset;
function FreeFile(RangeNumber: Integer = 0): Integer;
// Print #n, a; b, c  ->  VBPrint(n, [a, b, c], ';,')  (separators as Debug.Print)
procedure VBPrint(FileNumber: Integer); overload;
procedure VBPrint(FileNumber: Integer; const Items: array of Variant); overload;
procedure VBPrint(FileNumber: Integer; const Items: array of Variant; const Separators: string); overload;
// Write #n, a, b  ->  VBWrite(n, [a, b]); a trailing ',' or ';' in
// Separators writes the comma and keeps the line open.
procedure VBWrite(FileNumber: Integer); overload;
procedure VBWrite(FileNumber: Integer; const Items: array of Variant); overload;
procedure VBWrite(FileNumber: Integer; const Items: array of Variant; const Separators: string); overload;
// Spc(n) and Tab(n) as items of Print lists.
function Spc(Count: Integer): Variant;
function Tab: Variant; overload;
function Tab(Column: Integer): Variant; overload;
// The text Print writes for an item list, from column Column (1-based),
// which it advances; line ends are CR LF.
function VBPrintText(const Items: array of Variant; const Separators: string;
  var Column: Integer): string;
// Input #n, a, b  ->  VBInput(n, a); VBInput(n, b)
procedure VBInput(FileNumber: Integer; var Value: Variant); overload;
procedure VBInput(FileNumber: Integer; var Value: string); overload;
procedure VBInput(FileNumber: Integer; var Value: Byte); overload;
procedure VBInput(FileNumber: Integer; var Value: SmallInt); overload;
procedure VBInput(FileNumber: Integer; var Value: Integer); overload;
procedure VBInput(FileNumber: Integer; var Value: Int64); overload;
procedure VBInput(FileNumber: Integer; var Value: Single); overload;
procedure VBInput(FileNumber: Integer; var Value: Double); overload;
procedure VBInput(FileNumber: Integer; var Value: Currency); overload;
procedure VBInput(FileNumber: Integer; var Value: Boolean); overload;
procedure VBInput(FileNumber: Integer; var Value: TDateTime); overload;
procedure VBLineInput(FileNumber: Integer; var Value: string); overload;
procedure VBLineInput(FileNumber: Integer; var Value: Variant); overload;
// Input(CharCount, #FileNumber)
function VBInputStr(CharCount, FileNumber: Integer): string;
// Get/Put #n, Position, var: Position is the record number (Random) or the
// byte (Binary), both 1-based; 0 for "the current one".
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Byte); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Boolean); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: SmallInt); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Integer); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Int64); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Single); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Double); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Currency); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: TDateTime); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: string); overload;
procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Variant); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Byte); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Boolean); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: SmallInt); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Integer); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Int64); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Single); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Double); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Currency); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: TDateTime); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: string); overload;
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Variant); overload;
// String * Length: exactly Length ANSI bytes, no length prefix.
procedure VBGetFixed(FileNumber: Integer; Position: Int64; var Value: string; Length: Integer);
procedure VBPutFixed(FileNumber: Integer; Position: Int64; const Value: string; Length: Integer);
// Raw bytes (records of fixed-size fields, byte arrays).
procedure VBGetBuffer(FileNumber: Integer; Position: Int64; var Buffer; Count: Integer);
procedure VBPutBuffer(FileNumber: Integer; Position: Int64; const Buffer; Count: Integer);
function VBEOF(FileNumber: Integer): Boolean;
function VBLOF(FileNumber: Integer): Integer;
function VBLoc(FileNumber: Integer): Integer;
function VBSeek(FileNumber: Integer): Integer; overload;
procedure VBSeek(FileNumber: Integer; Position: Int64); overload;
function LOF(FileNumber: Integer): Integer;
function Loc(FileNumber: Integer): Integer;
function FileAttr(FileNumber: Integer; ReturnType: Integer = 1): Integer;

// The file system
function Dir: string; overload;
function Dir(const PathName: string; Attributes: Integer = vbNormal): string; overload;
function FileLen(const PathName: string): Integer;
function FileDateTime(const PathName: string): TDateTime;
procedure Kill(const PathName: string);
procedure FileCopy(const Source, Destination: string);
// The Name statement: Name OldPathName As NewPathName.
procedure NameFile(const OldPathName, NewPathName: string);
procedure MkDir(const Path: string);
procedure RmDir(const Path: string);
procedure ChDir(const Path: string);
procedure ChDrive(const Drive: string);
function CurDir: string; overload;
function CurDir(const Drive: string): string; overload;
function GetAttr(const PathName: string): Integer;
procedure SetAttr(const PathName: string; Attributes: Integer);

// ---------------------------------------------------------------------------
// Collection and Dictionary
// ---------------------------------------------------------------------------

type
  TVBEnumerator = class
  private
    FValues: array of Variant;
    FIndex: Integer;
  public
    function MoveNext: Boolean;
    function GetCurrent: Variant;
    property Current: Variant read GetCurrent;
  end;

  TVBCollectionNode = class
  public
    Value: Variant;
    Key: string;
  end;

  TVBHashEntry = record
    Key: string;
    Node: TObject;
    Next: Integer;
  end;

  // A string -> object map; keys are compared as given (callers fold them).
  TVBHash = class
  private
    FBuckets: array of Integer;
    FEntries: array of TVBHashEntry;
    FCount: Integer;
    FFree: Integer;
    function Slot(const Key: string): Integer;
    procedure Grow;
  public
    constructor Create;
    function Find(const Key: string): TObject;
    procedure Put(const Key: string; Node: TObject);
    procedure Remove(const Key: string);
    procedure Clear;
  end;

  // VB's Collection: 1-based, keys compared without regard to case.
  Collection = class
  private
    FNodes: array of TVBCollectionNode;
    FCount: Integer;
    FKeys: TVBHash;
    function GetItem(const IndexOrKey: Variant): Variant;
    function GetCount: Integer;
    function IndexOf(const IndexOrKey: Variant): Integer;
    procedure Insert(At: Integer; const Item: Variant; const Key: Variant);
  public
    constructor Create;
    destructor Destroy; override;
    procedure Add(const Item: Variant); overload;
    procedure Add(const Item: Variant; const Key: Variant); overload;
    procedure Add(const Item: Variant; const Key, Before: Variant); overload;
    procedure Add(const Item: Variant; const Key, Before, After: Variant); overload;
    procedure Add(Item: TObject); overload;
    procedure Add(Item: TObject; const Key: Variant); overload;
    procedure Add(Item: TObject; const Key, Before: Variant); overload;
    procedure Add(Item: TObject; const Key, Before, After: Variant); overload;
    procedure Remove(const IndexOrKey: Variant);
    function GetEnumerator: TVBEnumerator;
    property Count: Integer read GetCount;
    property Item[const IndexOrKey: Variant]: Variant read GetItem; default;
  end;

  TVBDictNode = class
  public
    Key: Variant;
    Value: Variant;
  end;

  // Scripting.Dictionary: insertion order kept; For Each goes over the keys.
  Dictionary = class
  private
    FNodes: array of TVBDictNode;
    FCount: Integer;
    FIndex: TVBHash;
    FCompareMode: Integer;
    function KeyText(const Key: Variant): string;
    function FindNode(const Key: Variant): TVBDictNode;
    function NewNode(const Key, Item: Variant): TVBDictNode;
    function GetItem(const Key: Variant): Variant;
    procedure SetItem(const Key: Variant; const Value: Variant);
    procedure SetKey(const OldKey: Variant; const NewKey: Variant);
    function GetCount: Integer;
    procedure SetCompareMode(Value: Integer);
  public
    constructor Create;
    destructor Destroy; override;
    procedure Add(const Key, Item: Variant); overload;
    procedure Add(const Key: Variant; Item: TObject); overload;
    function Exists(const Key: Variant): Boolean;
    function Items: Variant;
    function Keys: Variant;
    procedure Remove(const Key: Variant);
    procedure RemoveAll;
    function GetEnumerator: TVBEnumerator;
    property Count: Integer read GetCount;
    property CompareMode: Integer read FCompareMode write SetCompareMode;
    // Reading a missing key adds it with Empty, as Scripting.Dictionary does.
    property Item[const Key: Variant]: Variant read GetItem write SetItem; default;
    // d.Key(OldKey) = NewKey
    property Key[const OldKey: Variant]: Variant write SetKey;
  end;

// ---------------------------------------------------------------------------
// The unit's own helpers. Converted code does not use them; they are
// declared here only to keep the implementation section to routines.
// ---------------------------------------------------------------------------

type
  // A Variant referring to a Delphi object: VPointer holds it.
  TVBObjectVarType = class(TCustomVariantType)
  public
    procedure Clear(var V: TVarData); override;
    procedure Copy(var Dest: TVarData; const Source: TVarData; const Indirect: Boolean); override;
  end;

  // Spc(n) and Tab(n) in Print lists: VInt64 holds kind * 2^32 + n.
  TVBPrintVarType = class(TCustomVariantType)
  public
    procedure Clear(var V: TVarData); override;
    procedure Copy(var Dest: TVarData; const Source: TVarData; const Indirect: Boolean); override;
  end;

  // A file open by number (Open ... For ... As #n).
  TVBFile = class
  public
    Handle: THandle;
    Path: string;
    Mode: Integer;
    RecLen: Integer;
    Pos: Int64;          // next byte to read or write, 0-based
    Column: Integer;     // print column of Print #
    GetFailed: Boolean;  // the last Get could not read a whole record
    LastRecord: Int64;
    // Input mode reads through a buffer.
    Buf: array of Byte;
    BufStart: Int64;
    BufLen, BufPos: Integer;
    function ReadByte(out B: Byte): Boolean;
    function PeekByte(out B: Byte): Boolean;
    function AtEnd: Boolean;
    function Size: Int64;
    procedure WriteBytes(const B: array of Byte; Count: Integer);
    procedure WriteText(const S: string);
    function ReadBytesAt(var Dest; Count: Integer): Integer;
    procedure SeekTo(NewPos: Int64);
  end;

implementation

uses
  {$IFDEF MSWINDOWS}Windows, Classes, ActiveX, ComObj, Registry,{$ENDIF}
  {$IFDEF FPC}{$IFDEF UNIX}BaseUnix,{$ENDIF}{$ENDIF}
  Math;

// ===========================================================================
// Private constants, types and variables of the sections below, all here so
// that the rest of the implementation is routines only
// ===========================================================================

const
  // Errors
  AppDefinedError = 'Application-defined or object-defined error';

  // Characters: Windows-1252 bytes 128..159; the five unassigned ones map to
  // C1 controls as Windows' own conversion does.
  Cp1252High: array[128..159] of Word = (
    $20AC, $0081, $201A, $0192, $201E, $2026, $2020, $2021,
    $02C6, $2030, $0160, $2039, $0152, $008D, $017D, $008F,
    $0090, $2018, $2019, $201C, $201D, $2022, $2013, $2014,
    $02DC, $2122, $0161, $203A, $0153, $009D, $017E, $0178);

  // Variant kinds: the kinds of print directive (TVBPrintVarType values)
  PrintSpc = 1;
  PrintTab = 2;
  PrintTabZone = 3;
  // VT_ERROR of an omitted argument (DISP_E_PARAMNOTFOUND).
  ScodeMissing = Integer($80020004);
  // VB's CVErr(n) is the HRESULT 0x800A0000 + n.
  ScodeVBBase = Integer($800A0000);

  // Dates
  SecsPerDay = 86400;
  MinDateSerial = -657434;   // 1/1/100
  MaxDateSerial = 2958465;   // 12/31/9999
  MonthNames: array[1..12] of string = ('January', 'February', 'March', 'April',
    'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December');
  DayNames: array[1..7] of string = ('Sunday', 'Monday', 'Tuesday', 'Wednesday',
    'Thursday', 'Friday', 'Saturday');

  // Print
  PrintZone = 14;

  // Format
  NamedCurrency = '$#,##0.00;($#,##0.00)';

  // Settings
  {$IFDEF MSWINDOWS}
  SettingsRoot = 'Software\VB and VBA Program Settings\';
  {$ENDIF}

  // Files by number
  MaxFileNumber = 511;

type
  // Decimal numbers: Value = 0.Digits * 10^Exp; Digits has no leading or
  // trailing zeros and is empty for zero.
  TDecNum = record
    Neg: Boolean;
    Digits: string;
    Exp: Integer;
  end;

  // A date split into its calendar and clock parts.
  TDateParts = record
    Year, Month, Day, Hour, Minute, Second: Integer;
    DaySerial: Int64;
    SecOfDay: Integer;
  end;

  // A token of a date in text (ParseDateText).
  TDateTok = record
    Kind: Char;   // 'n' number, 'w' word, 's' separator
    Text: string;
    Value: Integer;
  end;

  // A token of a numeric format section.
  TFmtTok = record
    Kind: WideChar;  // '0' '#' '.' ',' '%' 'E' (exponent) 'L' (literal)
    Text: string;
  end;
  TFmtToks = array of TFmtTok;

  // A line of the settings file (where there is no registry).
  TSettingLine = record
    Section, Key, Value: string;
  end;
  TSettingLines = array of TSettingLine;

  {$IFDEF FPC}
  TVBSearchRec = TUnicodeSearchRec;
  {$ELSE}
  TVBSearchRec = TSearchRec;
  {$ENDIF}

var
  // Number text with '.' as the decimal point, whatever the locale.
  InvariantFS: TFormatSettings;
  ObjectVarType: TVBObjectVarType;
  PrintVarType: TVBPrintVarType;
  RndSeed: Integer = $50000;
  TheErr: TErrObject;
  TheApp: TVBApp;
  TheDebug: TVBDebug;
  Files: array[1..MaxFileNumber] of TVBFile;
  // Dir's matches and the next one to return.
  DirMatches: TStringDynArray;
  DirNext: Integer = -1;

// ===========================================================================
// Error messages and raising
// ===========================================================================

function StdMessage(Number: Integer): string;
begin
  case Number of
    0: Result := '';
    3: Result := 'Return without GoSub';
    5: Result := 'Invalid procedure call or argument';
    6: Result := 'Overflow';
    7: Result := 'Out of memory';
    9: Result := 'Subscript out of range';
    10: Result := 'This array is fixed or temporarily locked';
    11: Result := 'Division by zero';
    13: Result := 'Type mismatch';
    14: Result := 'Out of string space';
    16: Result := 'Expression too complex';
    17: Result := 'Can''t perform requested operation';
    18: Result := 'User interrupt occurred';
    20: Result := 'Resume without error';
    28: Result := 'Out of stack space';
    35: Result := 'Sub or Function not defined';
    47: Result := 'Too many DLL application clients';
    48: Result := 'Error in loading DLL';
    49: Result := 'Bad DLL calling convention';
    51: Result := 'Internal error';
    52: Result := 'Bad file name or number';
    53: Result := 'File not found';
    54: Result := 'Bad file mode';
    55: Result := 'File already open';
    57: Result := 'Device I/O error';
    58: Result := 'File already exists';
    59: Result := 'Bad record length';
    61: Result := 'Disk full';
    62: Result := 'Input past end of file';
    63: Result := 'Bad record number';
    67: Result := 'Too many files';
    68: Result := 'Device unavailable';
    70: Result := 'Permission denied';
    71: Result := 'Disk not ready';
    74: Result := 'Can''t rename with different drive';
    75: Result := 'Path/File access error';
    76: Result := 'Path not found';
    91: Result := 'Object variable or With block variable not set';
    92: Result := 'For loop not initialized';
    93: Result := 'Invalid pattern string';
    94: Result := 'Invalid use of Null';
    97: Result := 'Can''t call Friend procedure on an object that is not an instance of the defining class';
    98: Result := 'A property or method call cannot include a reference to a private object, either as an argument or as a return value';
    298: Result := 'System resource or DLL could not be loaded';
    320: Result := 'Can''t use character device names in specified file names';
    321: Result := 'Invalid file format';
    322: Result := 'Can''t create necessary temporary file';
    325: Result := 'Invalid format in resource file';
    327: Result := 'Data value named not found';
    328: Result := 'Illegal parameter; can''t write arrays';
    335: Result := 'Could not access system registry';
    336: Result := 'Component not correctly registered';
    337: Result := 'Component not found';
    338: Result := 'Component did not run correctly';
    360: Result := 'Object already loaded';
    361: Result := 'Can''t load or unload this object';
    363: Result := 'Control specified not found';
    364: Result := 'Object was unloaded';
    365: Result := 'Unable to unload within this context';
    368: Result := 'The specified file is out of date. This program requires a later version';
    371: Result := 'The specified object can''t be used as an owner form for Show';
    380: Result := 'Invalid property value';
    381: Result := 'Invalid property-array index';
    382: Result := 'Property Set can''t be executed at run time';
    383: Result := 'Property Set can''t be used with a read-only property';
    385: Result := 'Need property-array index';
    387: Result := 'Property Set not permitted';
    393: Result := 'Property Get can''t be executed at run time';
    394: Result := 'Property Get can''t be executed on write-only property';
    400: Result := 'Form already displayed; can''t show modally';
    402: Result := 'Code must close topmost modal form first';
    419: Result := 'Permission to use object denied';
    422: Result := 'Property not found';
    423: Result := 'Property or method not found';
    424: Result := 'Object required';
    425: Result := 'Invalid object use';
    429: Result := 'ActiveX component can''t create object';
    430: Result := 'Class does not support Automation or does not support expected interface';
    432: Result := 'File name or class name not found during Automation operation';
    438: Result := 'Object doesn''t support this property or method';
    440: Result := 'Automation error';
    442: Result := 'Connection to type library or object library for remote process has been lost. Press OK for dialog to remove reference.';
    443: Result := 'Automation object does not have a default value';
    445: Result := 'Object doesn''t support this action';
    446: Result := 'Object doesn''t support named arguments';
    447: Result := 'Object doesn''t support current locale setting';
    448: Result := 'Named argument not found';
    449: Result := 'Argument not optional';
    450: Result := 'Wrong number of arguments or invalid property assignment';
    451: Result := 'Property let procedure not defined and property get procedure did not return an object';
    452: Result := 'Invalid ordinal';
    453: Result := 'Specified DLL function not found';
    454: Result := 'Code resource not found';
    455: Result := 'Code resource lock error';
    457: Result := 'This key is already associated with an element of this collection';
    458: Result := 'Variable uses an Automation type not supported in Visual Basic';
    459: Result := 'Object or class does not support the set of events';
    460: Result := 'Invalid clipboard format';
    461: Result := 'Method or data member not found';
    462: Result := 'The remote server machine does not exist or is unavailable';
    463: Result := 'Class not registered on local machine';
    481: Result := 'Invalid picture';
    482: Result := 'Printer error';
    735: Result := 'Can''t save file to TEMP';
    744: Result := 'Search text not found';
    746: Result := 'Replacements too long';
    32811: Result := 'Element not found';
  else
    Result := AppDefinedError;
  end;
end;

function DefaultSource: string;
begin
  Result := App.Title;
end;

constructor EVBError.CreateNumber(ANumber: Integer);
begin
  CreateFull(ANumber, '', '');
end;

constructor EVBError.CreateFull(ANumber: Integer; const ASource, ADescription: string; const AHelpFile: string; AHelpContext: Integer);
var
  D: string;
begin
  D := ADescription;
  if D = '' then
    D := StdMessage(ANumber);
  {$IFDEF FPC}
  inherited Create(AnsiString(D));
  {$ELSE}
  inherited Create(D);
  {$ENDIF}
  FDescription := D;
  FNumber := ANumber;
  FSource := ASource;
  if FSource = '' then
    FSource := DefaultSource;
  FHelpFile := AHelpFile;
  FHelpContext := AHelpContext;
end;

procedure VBRaise(Number: Integer);
begin
  raise EVBError.CreateNumber(Number);
end;

function Error: string;
begin
  Result := Err.Description;
end;

function Error(ErrorNumber: Integer): string;
begin
  if (ErrorNumber < 0) or (ErrorNumber > 65535) then
    VBRaise(6);
  Result := StdMessage(ErrorNumber);
end;

// ===========================================================================
// Characters: Windows-1252 and case
// ===========================================================================

function AnsiToWide(B: Byte): WideChar;
begin
  if (B >= 128) and (B <= 159) then
    Result := WideChar(Cp1252High[B])
  else
    Result := WideChar(B);
end;

// The Windows-1252 byte of C, or -1 when the code page has none.
function WideToAnsi(C: WideChar): Integer;
var
  I: Integer;
begin
  Result := Ord(C);
  if (Result < 128) or ((Result >= 160) and (Result <= 255)) then
    Exit;
  for I := 128 to 159 do
    if Cp1252High[I] = Ord(C) then
    begin
      Result := I;
      Exit;
    end;
  Result := -1;
end;

function StrToAnsiBytes(const S: string): TBytes;
var
  I, B: Integer;
begin
  Result := nil;
  SetLength(Result, Length(S));
  for I := 1 to Length(S) do
  begin
    B := WideToAnsi(S[I]);
    if B < 0 then
      B := Ord('?');
    Result[I - 1] := Byte(B);
  end;
end;

function AnsiBytesToStr(const B: array of Byte; Count: Integer): string;
var
  I: Integer;
begin
  SetLength(Result, Count);
  for I := 0 to Count - 1 do
    Result[I + 1] := AnsiToWide(B[I]);
end;

// Case mapping of its own, the same on every system: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic.
function UpperChar(C: WideChar): WideChar;
var
  N: Integer;
begin
  N := Ord(C);
  if N < $61 then
    Result := C
  else if N <= $7A then
    Result := WideChar(N - 32)
  else if N < $E0 then
    Result := C
  else if (N <= $FE) and (N <> $F7) then
    Result := WideChar(N - 32)
  else if N = $FF then
    Result := WideChar($178)
  else if (N >= $100) and (N <= $17F) then
  begin
    if ((N >= $139) and (N <= $148)) or ((N >= $179) and (N <= $17E)) then
    begin
      if Odd(N) then Result := C else Result := WideChar(N - 1);
    end
    else if (N = $131) or (N = $138) or (N = $149) or (N = $17F) then
      Result := C
    else if Odd(N) then
      Result := WideChar(N - 1)
    else
      Result := C;
  end
  else if N = $192 then
    Result := WideChar($191)
  else if (N >= $3B1) and (N <= $3CB) then
  begin
    if N = $3C2 then Result := WideChar($3A3) else Result := WideChar(N - 32);
  end
  else if N = $3AC then
    Result := WideChar($386)
  else if (N >= $3AD) and (N <= $3AF) then
    Result := WideChar(N - 37)
  else if N = $3CC then
    Result := WideChar($38C)
  else if (N = $3CD) or (N = $3CE) then
    Result := WideChar(N - 63)
  else if (N >= $430) and (N <= $44F) then
    Result := WideChar(N - 32)
  else if (N >= $450) and (N <= $45F) then
    Result := WideChar(N - 80)
  else
    Result := C;
end;

function LowerChar(C: WideChar): WideChar;
var
  N: Integer;
begin
  N := Ord(C);
  if N < $41 then
    Result := C
  else if N <= $5A then
    Result := WideChar(N + 32)
  else if N < $C0 then
    Result := C
  else if (N <= $DE) and (N <> $D7) then
    Result := WideChar(N + 32)
  else if N = $178 then
    Result := WideChar($FF)
  else if (N >= $100) and (N <= $17F) then
  begin
    if ((N >= $139) and (N <= $148)) or ((N >= $179) and (N <= $17E)) then
    begin
      if Odd(N) then Result := WideChar(N + 1) else Result := C;
    end
    else if (N = $130) or (N = $138) or (N = $149) or (N = $17F) then
      Result := C
    else if not Odd(N) then
      Result := WideChar(N + 1)
    else
      Result := C;
  end
  else if N = $191 then
    Result := WideChar($192)
  else if (N >= $391) and (N <= $3AB) and (N <> $3A2) then
    Result := WideChar(N + 32)
  else if N = $386 then
    Result := WideChar($3AC)
  else if (N >= $388) and (N <= $38A) then
    Result := WideChar(N + 37)
  else if N = $38C then
    Result := WideChar($3CC)
  else if (N = $38E) or (N = $38F) then
    Result := WideChar(N + 63)
  else if (N >= $410) and (N <= $42F) then
    Result := WideChar(N + 32)
  else if (N >= $400) and (N <= $40F) then
    Result := WideChar(N + 80)
  else
    Result := C;
end;

function UCase(const S: string): string;
var
  I: Integer;
begin
  Result := S;
  for I := 1 to Length(Result) do
    Result[I] := UpperChar(Result[I]);
end;

function LCase(const S: string): string;
var
  I: Integer;
begin
  Result := S;
  for I := 1 to Length(Result) do
    Result[I] := LowerChar(Result[I]);
end;

// Text comparison: case folded, then by code unit.
function FoldText(const S: string): string;
begin
  Result := LCase(S);
end;

function CompareBinary(const A, B: string): Integer;
var
  I, N: Integer;
begin
  N := Length(A);
  if Length(B) < N then
    N := Length(B);
  for I := 1 to N do
    if A[I] <> B[I] then
    begin
      if A[I] < B[I] then Result := -1 else Result := 1;
      Exit;
    end;
  if Length(A) < Length(B) then
    Result := -1
  else if Length(A) > Length(B) then
    Result := 1
  else
    Result := 0;
end;

function StringOfChar(Ch: WideChar; Count: Integer): string;
var
  I: Integer;
begin
  Result := '';
  if Count <= 0 then
    Exit;
  SetLength(Result, Count);
  for I := 1 to Count do
    Result[I] := Ch;
end;

function IntToStrVB(N: Int64): string;
var
  Neg: Boolean;
  U: UInt64;
begin
  if N = 0 then
  begin
    Result := '0';
    Exit;
  end;
  Neg := N < 0;
  if Neg then
    U := UInt64(-(N + 1)) + 1
  else
    U := UInt64(N);
  Result := '';
  while U > 0 do
  begin
    Result := WideChar(Ord('0') + Integer(U mod 10)) + Result;
    U := U div 10;
  end;
  if Neg then
    Result := '-' + Result;
end;

function IsDigit(C: WideChar): Boolean;
begin
  Result := (C >= '0') and (C <= '9');
end;

// ===========================================================================
// Decimal numbers for text conversion and Format
// ===========================================================================

procedure NormalizeDec(var D: TDecNum);
var
  I: Integer;
begin
  I := 1;
  while (I <= Length(D.Digits)) and (D.Digits[I] = '0') do
    Inc(I);
  if I > 1 then
  begin
    Delete(D.Digits, 1, I - 1);
    Dec(D.Exp, I - 1);
  end;
  I := Length(D.Digits);
  while (I > 0) and (D.Digits[I] = '0') do
    Dec(I);
  SetLength(D.Digits, I);
  if D.Digits = '' then
    D.Exp := 0;
end;

function DecFromFloat(X: Double; Precision: Integer): TDecNum;
var
  S, M: string;
  P, E, Code: Integer;
begin
  Result.Neg := X < 0;
  if X = 0 then
  begin
    Result.Neg := False;
    Result.Digits := '';
    Result.Exp := 0;
    Exit;
  end;
  S := string(FloatToStrF(System.Abs(X), ffExponent, Precision, 0, InvariantFS));
  P := Pos('E', S);
  E := 0;
  if P > 0 then
  begin
    System.Val(Copy(S, P + 1, MaxInt), E, Code);
    if Code <> 0 then
      E := 0;
    M := Copy(S, 1, P - 1);
  end
  else
    M := S;
  P := Pos('.', M);
  if P > 0 then
    Delete(M, P, 1);
  Result.Digits := M;
  Result.Exp := E + 1;
  NormalizeDec(Result);
end;

function DecFromInt(N: Int64): TDecNum;
begin
  Result.Neg := N < 0;
  Result.Digits := IntToStrVB(N);
  if Result.Neg then
    Delete(Result.Digits, 1, 1);
  Result.Exp := Length(Result.Digits);
  NormalizeDec(Result);
end;

function DecFromCurr(C: Currency): TDecNum;
var
  N: Int64;
begin
  N := PInt64(@C)^;
  Result := DecFromInt(N);
  if Result.Digits <> '' then
    Dec(Result.Exp, 4);
end;

// Rounds half away from zero to Decimals places after the point.
procedure RoundDec(var D: TDecNum; Decimals: Integer);
var
  Keep, I: Integer;
  Up: Boolean;
begin
  if D.Digits = '' then
    Exit;
  Keep := D.Exp + Decimals;
  if Keep >= Length(D.Digits) then
    Exit;
  if Keep < 0 then
  begin
    D.Digits := '';
    D.Exp := 0;
    Exit;
  end;
  Up := D.Digits[Keep + 1] >= '5';
  SetLength(D.Digits, Keep);
  if Up then
  begin
    I := Keep;
    while (I > 0) and (D.Digits[I] = '9') do
    begin
      D.Digits[I] := '0';
      Dec(I);
    end;
    if I = 0 then
    begin
      D.Digits := '1' + D.Digits;
      Inc(D.Exp);
    end
    else
      D.Digits[I] := WideChar(Ord(D.Digits[I]) + 1);
  end;
  NormalizeDec(D);
end;

// The integer digits ('' for none) and the first Decimals fraction digits.
procedure SplitDec(const D: TDecNum; Decimals: Integer; out IntPart, FracPart: string);
var
  I: Integer;
begin
  IntPart := '';
  for I := 1 to D.Exp do
    if I <= Length(D.Digits) then
      IntPart := IntPart + D.Digits[I]
    else
      IntPart := IntPart + '0';
  FracPart := '';
  for I := D.Exp + 1 to D.Exp + Decimals do
    if (I >= 1) and (I <= Length(D.Digits)) then
      FracPart := FracPart + D.Digits[I]
    else
      FracPart := FracPart + '0';
end;

// VB's display of a floating-point number: Precision significant digits,
// scientific from 10^Precision up and below 10^-4 (as C's %G).
function DecToText(const D: TDecNum; Precision: Integer; LeadingZero: Boolean): string;
var
  IntPart, FracPart, Mant: string;
  E: Integer;
begin
  if D.Digits = '' then
  begin
    Result := '0';
    Exit;
  end;
  E := D.Exp - 1;
  if (E >= Precision) or (E < -4) then
  begin
    Mant := D.Digits[1];
    if Length(D.Digits) > 1 then
      Mant := Mant + '.' + Copy(D.Digits, 2, MaxInt);
    Result := Mant + 'E';
    if E < 0 then
      Result := Result + '-'
    else
      Result := Result + '+';
    E := System.Abs(E);
    if E < 10 then
      Result := Result + '0';
    Result := Result + IntToStrVB(E);
  end
  else
  begin
    SplitDec(D, Length(D.Digits) - D.Exp, IntPart, FracPart);
    if IntPart = '' then
    begin
      if LeadingZero then IntPart := '0';
    end;
    Result := IntPart;
    if FracPart <> '' then
      Result := Result + '.' + FracPart;
  end;
  if D.Neg then
    Result := '-' + Result;
end;

// ===========================================================================
// Variant kinds, custom Variant types for objects and print directives
// ===========================================================================

procedure TVBObjectVarType.Clear(var V: TVarData);
begin
  V.VType := varEmpty;
  V.VPointer := nil;
end;

procedure TVBObjectVarType.Copy(var Dest: TVarData; const Source: TVarData; const Indirect: Boolean);
begin
  Dest.VType := Source.VType;
  Dest.VPointer := Source.VPointer;
end;

procedure TVBPrintVarType.Clear(var V: TVarData);
begin
  V.VType := varEmpty;
  V.VInt64 := 0;
end;

procedure TVBPrintVarType.Copy(var Dest: TVarData; const Source: TVarData; const Indirect: Boolean);
begin
  Dest.VType := Source.VType;
  Dest.VInt64 := Source.VInt64;
end;

function VType(const V: Variant): Word;
begin
  Result := TVarData(V).VType;
end;

function IsStrType(T: Word): Boolean;
begin
  Result := (T = varOleStr) or (T = varString) or (T = varUString);
end;

function IsIntType(T: Word): Boolean;
begin
  case T of
    varSmallint, varInteger, varShortInt, varByte, varWord, varLongWord, varInt64, varUInt64:
      Result := True;
  else
    Result := False;
  end;
end;

function IsObjVar(const V: Variant): Boolean;
begin
  Result := (VType(V) = varDispatch) or (VType(V) = varUnknown) or
    ((ObjectVarType <> nil) and (VType(V) = ObjectVarType.VarType));
end;

function IsPrintVar(const V: Variant; out Kind, Count: Integer): Boolean;
begin
  Result := (PrintVarType <> nil) and (VType(V) = PrintVarType.VarType);
  if Result then
  begin
    Kind := Integer(TVarData(V).VInt64 shr 32);
    Count := Integer(TVarData(V).VInt64 and $FFFFFFFF);
  end
  else
  begin
    Kind := 0;
    Count := 0;
  end;
end;

function VarIntValue(const V: Variant): Int64;
begin
  case VType(V) of
    varSmallint: Result := TVarData(V).VSmallInt;
    varInteger: Result := TVarData(V).VInteger;
    varShortInt: Result := TVarData(V).VShortInt;
    varByte: Result := TVarData(V).VByte;
    varInt64: Result := TVarData(V).VInt64;
  else
    Result := V;
  end;
end;

function VarStrValue(const V: Variant): string;
begin
  Result := V;
end;

function VarFromObject(Obj: TObject): Variant;
begin
  Result := Unassigned;
  if Obj = nil then
  begin
    // Nothing: an empty object reference, as VB's Set v = Nothing.
    TVarData(Result).VType := varDispatch;
    TVarData(Result).VDispatch := nil;
    Exit;
  end;
  TVarData(Result).VType := ObjectVarType.VarType;
  TVarData(Result).VPointer := Obj;
end;

function VarToObject(const V: Variant): TObject;
begin
  if VType(V) = ObjectVarType.VarType then
    Result := TObject(TVarData(V).VPointer)
  else if (VType(V) = varEmpty) or
    (((VType(V) = varDispatch) or (VType(V) = varUnknown)) and (TVarData(V).VPointer = nil)) then
    Result := nil
  else
  begin
    VBRaise(13);
    Result := nil;
  end;
end;

function Missing: Variant;
begin
  Result := Unassigned;
  TVarData(Result).VType := varError;
  TVarData(Result).VError := HRESULT(ScodeMissing);
end;

function Empty: Variant;
begin
  Result := Unassigned;
end;

function CVErr(ErrorNumber: Integer): Variant;
begin
  if (ErrorNumber < 0) or (ErrorNumber > 65535) then
    VBRaise(5);
  Result := Unassigned;
  TVarData(Result).VType := varError;
  TVarData(Result).VError := HRESULT(ScodeVBBase or ErrorNumber);
end;

// The VB error number of an Error Variant.
function ErrorVarNumber(const V: Variant): Integer;
var
  Code: Integer;
begin
  Code := Integer(TVarData(V).VError);
  if (Code and Integer($FFFF0000)) = ScodeVBBase then
    Result := Code and $FFFF
  else
    Result := Code;
end;

function IsMissingVar(const V: Variant): Boolean;
begin
  Result := (VType(V) = varError) and (Integer(TVarData(V).VError) = ScodeMissing);
end;

// An Optional argument given neither as Missing nor Empty.
function IsGiven(const V: Variant): Boolean;
begin
  Result := not IsMissingVar(V) and (VType(V) <> varEmpty);
end;

// ===========================================================================
// Dates: serial numbers, the calendar
// ===========================================================================

function FloorDiv(A, B: Int64): Int64;
begin
  Result := A div B;
  if ((A mod B) <> 0) and ((A < 0) <> (B < 0)) then
    Dec(Result);
end;

// Days since 12/30/1899 of a proleptic Gregorian date.
function DaysFromCivil(Y, M, D: Int64): Int64;
var
  Era, Yoe, Doy, Doe, MM: Int64;
begin
  if M <= 2 then
    Dec(Y);
  if Y >= 0 then Era := Y div 400 else Era := (Y - 399) div 400;
  Yoe := Y - Era * 400;
  if M > 2 then MM := M - 3 else MM := M + 9;
  Doy := (153 * MM + 2) div 5 + D - 1;
  Doe := Yoe * 365 + Yoe div 4 - Yoe div 100 + Doy;
  Result := Era * 146097 + Doe - 719468 + 25569;
end;

procedure CivilFromDays(Serial: Int64; out Y, M, D: Integer);
var
  Z, Era, Doe, Yoe, Doy, Mp: Int64;
begin
  Z := Serial - 25569 + 719468;
  if Z >= 0 then Era := Z div 146097 else Era := (Z - 146096) div 146097;
  Doe := Z - Era * 146097;
  Yoe := (Doe - Doe div 1460 + Doe div 36524 - Doe div 146096) div 365;
  Doy := Doe - (365 * Yoe + Yoe div 4 - Yoe div 100);
  Mp := (5 * Doy + 2) div 153;
  D := Integer(Doy - (153 * Mp + 2) div 5 + 1);
  if Mp < 10 then M := Integer(Mp + 3) else M := Integer(Mp - 9);
  Y := Integer(Yoe + Era * 400);
  if M <= 2 then
    Inc(Y);
end;

function IsLeap(Y: Integer): Boolean;
begin
  Result := ((Y mod 4) = 0) and (((Y mod 100) <> 0) or ((Y mod 400) = 0));
end;

function DaysInMonth(Y, M: Integer): Integer;
const
  Days: array[1..12] of Integer = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);
begin
  Result := Days[M];
  if (M = 2) and IsLeap(Y) then
    Result := 29;
end;

// A date as seconds on a straight time line: VB's negative serials keep
// their time of day as a positive fraction.
function DateToSecs(D: TDateTime): Int64;
var
  Day: Int64;
  F: Double;
begin
  if (D < MinDateSerial) or (D >= MaxDateSerial + 1) then
    VBRaise(6);
  Day := System.Trunc(D);
  F := System.Abs(D - Day);
  Result := Day * SecsPerDay + System.Round(F * SecsPerDay);
end;

function SecsToDate(L: Int64): TDateTime;
var
  Day, Secs: Int64;
begin
  Day := FloorDiv(L, SecsPerDay);
  Secs := L - Day * SecsPerDay;
  if Day >= 0 then
    Result := Day + Secs / SecsPerDay
  else
    Result := Day - Secs / SecsPerDay;
end;

function SplitDate(D: TDateTime): TDateParts;
var
  L: Int64;
begin
  L := DateToSecs(D);
  Result.DaySerial := FloorDiv(L, SecsPerDay);
  Result.SecOfDay := Integer(L - Result.DaySerial * SecsPerDay);
  CivilFromDays(Result.DaySerial, Result.Year, Result.Month, Result.Day);
  Result.Hour := Result.SecOfDay div 3600;
  Result.Minute := (Result.SecOfDay div 60) mod 60;
  Result.Second := Result.SecOfDay mod 60;
end;

// 1 = Sunday .. 7 = Saturday
function WeekdayOfSerial(Serial: Int64): Integer;
begin
  Result := Integer(((Serial + 6) mod 7 + 7) mod 7) + 1;
end;

function MakeDate(Y, M, D: Integer; Secs: Int64): TDateTime;
begin
  Result := SecsToDate(DaysFromCivil(Y, M, D) * SecsPerDay + Secs);
end;

function ValidDate(Y, M, D: Integer): Boolean;
begin
  Result := (Y >= 100) and (Y <= 9999) and (M >= 1) and (M <= 12) and
    (D >= 1) and (D <= DaysInMonth(Y, M));
end;

// Two-digit years as VB's default window: 00-29 are 2000s, 30-99 1900s.
function WindowYear(Y: Integer): Integer;
begin
  if (Y >= 0) and (Y < 30) then
    Result := Y + 2000
  else if (Y >= 30) and (Y < 100) then
    Result := Y + 1900
  else
    Result := Y;
end;

function CurrentYear: Integer;
begin
  Result := SplitDate(SysUtils.Date).Year;
end;

function IsDateSep(const T: TDateTok; Ch: WideChar): Boolean;
begin
  Result := (T.Kind = 's') and (T.Text = Ch);
end;

// A number of a date in text that can only be a year.
function IsBigDateNum(const T: TDateTok): Boolean;
begin
  Result := (Length(T.Text) >= 3) or (T.Value > 31);
end;

procedure SwapInts(var A, B: Integer);
var
  X: Integer;
begin
  X := A; A := B; B := X;
end;

// VB's reading of a date and/or time in text (en-US: month before day).
function ParseDateText(const S: string; out D: TDateTime): Boolean;
var
  Toks: array of TDateTok;
  Count, I, J, K, NDate, MonthName, AmPm, Hh, Nn, Ss, Y, M, Dd: Integer;
  Nums: array[0..2] of TDateTok;
  HasTime: Boolean;
  W: string;
  C: WideChar;
  Secs: Int64;
begin
  Result := False;
  D := 0;
  Count := 0;
  SetLength(Toks, Length(S) + 1);
  I := 1;
  while I <= Length(S) do
  begin
    C := S[I];
    if IsDigit(C) then
    begin
      J := I;
      while (J <= Length(S)) and IsDigit(S[J]) do
        Inc(J);
      if J - I > 4 then
        Exit;
      Toks[Count].Kind := 'n';
      Toks[Count].Text := Copy(S, I, J - I);
      System.Val(Toks[Count].Text, Toks[Count].Value, K);
      Inc(Count);
      I := J;
    end
    else if UpperChar(C) <> LowerChar(C) then
    begin
      J := I;
      while (J <= Length(S)) and (UpperChar(S[J]) <> LowerChar(S[J])) do
        Inc(J);
      Toks[Count].Kind := 'w';
      Toks[Count].Text := LCase(Copy(S, I, J - I));
      Inc(Count);
      I := J;
    end
    else if (C = ' ') or (C = #9) then
      Inc(I)
    else if (C = '/') or (C = '-') or (C = '.') or (C = ',') or (C = ':') then
    begin
      Toks[Count].Kind := 's';
      Toks[Count].Text := C;
      Inc(Count);
      Inc(I);
    end
    else
      Exit;
  end;
  NDate := 0;
  MonthName := 0;
  AmPm := 0;
  HasTime := False;
  Hh := 0; Nn := 0; Ss := 0;
  I := 0;
  while I < Count do
  begin
    if Toks[I].Kind = 'n' then
    begin
      if (I + 2 < Count) and IsDateSep(Toks[I + 1], ':') and (Toks[I + 2].Kind = 'n') then
      begin
        if HasTime then Exit;
        HasTime := True;
        Hh := Toks[I].Value;
        Nn := Toks[I + 2].Value;
        Inc(I, 3);
        if (I + 1 < Count) and IsDateSep(Toks[I], ':') and (Toks[I + 1].Kind = 'n') then
        begin
          Ss := Toks[I + 1].Value;
          Inc(I, 2);
          if (I + 1 < Count) and IsDateSep(Toks[I], '.') and (Toks[I + 1].Kind = 'n') then
            Inc(I, 2);
        end;
        Continue;
      end;
      if not HasTime and (I + 1 < Count) and (Toks[I + 1].Kind = 'w') and
        ((Toks[I + 1].Text = 'am') or (Toks[I + 1].Text = 'pm') or
         (Toks[I + 1].Text = 'a') or (Toks[I + 1].Text = 'p')) then
      begin
        HasTime := True;
        Hh := Toks[I].Value;
        Inc(I);
        Continue;
      end;
      if NDate = 3 then Exit;
      Nums[NDate] := Toks[I];
      Inc(NDate);
    end
    else if Toks[I].Kind = 'w' then
    begin
      W := Toks[I].Text;
      if (W = 'am') or (W = 'a') then
      begin
        if not HasTime or (AmPm <> 0) then Exit;
        AmPm := 1;
      end
      else if (W = 'pm') or (W = 'p') then
      begin
        if not HasTime or (AmPm <> 0) then Exit;
        AmPm := 2;
      end
      else
      begin
        K := 0;
        if Length(W) >= 3 then
        begin
          for J := 1 to 12 do
            if Copy(LCase(MonthNames[J]), 1, Length(W)) = W then
              K := J;
          if K = 0 then
          begin
            for J := 1 to 7 do
              if Copy(LCase(DayNames[J]), 1, Length(W)) = W then
                K := -1;
          end;
        end;
        if K = 0 then Exit;
        if K > 0 then
        begin
          if MonthName <> 0 then Exit;
          MonthName := K;
        end;
      end;
    end
    else if Toks[I].Text = ':' then
      Exit;
    Inc(I);
  end;
  // The date part
  Y := 0; M := 0; Dd := 0;
  if MonthName <> 0 then
  begin
    M := MonthName;
    case NDate of
      1:
        if IsBigDateNum(Nums[0]) then
        begin
          Y := Nums[0].Value; Dd := 1;
        end
        else
        begin
          Dd := Nums[0].Value; Y := CurrentYear;
        end;
      2:
        if IsBigDateNum(Nums[0]) then
        begin
          Y := Nums[0].Value; Dd := Nums[1].Value;
        end
        else
        begin
          Dd := Nums[0].Value; Y := WindowYear(Nums[1].Value);
          if Length(Nums[1].Text) >= 3 then Y := Nums[1].Value;
        end;
    else
      Exit;
    end;
    if (NDate = 1) and IsBigDateNum(Nums[0]) and (Length(Nums[0].Text) < 3) then
      Y := WindowYear(Y);
  end
  else
    case NDate of
      0:
        if not HasTime then Exit;
      2:
        begin
          if IsBigDateNum(Nums[1]) then
          begin
            M := Nums[0].Value; Y := Nums[1].Value; Dd := 1;
            if Length(Nums[1].Text) < 3 then Y := WindowYear(Y);
          end
          else if IsBigDateNum(Nums[0]) then
          begin
            Y := Nums[0].Value; M := Nums[1].Value; Dd := 1;
            if Length(Nums[0].Text) < 3 then Y := WindowYear(Y);
          end
          else
          begin
            M := Nums[0].Value; Dd := Nums[1].Value; Y := CurrentYear;
            if (M > 12) and (Dd <= 12) then SwapInts(M, Dd);
          end;
        end;
      3:
        begin
          if IsBigDateNum(Nums[0]) then
          begin
            Y := Nums[0].Value; M := Nums[1].Value; Dd := Nums[2].Value;
            if Length(Nums[0].Text) < 3 then Y := WindowYear(Y);
          end
          else
          begin
            M := Nums[0].Value; Dd := Nums[1].Value; Y := Nums[2].Value;
            if Length(Nums[2].Text) < 3 then Y := WindowYear(Y);
            if (M > 12) and (Dd <= 12) then SwapInts(M, Dd);
          end;
        end;
    else
      Exit;
    end;
  // The time part
  if AmPm <> 0 then
  begin
    if (Hh < 0) or (Hh > 12) then Exit;
    if (AmPm = 2) and (Hh < 12) then Inc(Hh, 12);
    if (AmPm = 1) and (Hh = 12) then Hh := 0;
  end;
  if (Hh > 23) or (Nn > 59) or (Ss > 59) then Exit;
  Secs := Hh * 3600 + Nn * 60 + Ss;
  if M = 0 then
    D := SecsToDate(Secs)
  else
  begin
    if not ValidDate(Y, M, Dd) then Exit;
    D := MakeDate(Y, M, Dd, Secs);
  end;
  Result := True;
end;

// ===========================================================================
// Numbers in text (coercion as VB's conversions read them)
// ===========================================================================

// Reads a number as CDbl/CLng do: blanks around, sign, '$', thousands
// separators, parentheses for negatives, exponent, &H and &O forms.
function ParseNumText(const S: string; out Value: Double; out IsHex: Boolean; out HexValue: UInt64): Boolean;
var
  I, N, Code, Digits: Integer;
  T, Num: string;
  Neg, Paren, SignSeen: Boolean;
  Base: Integer;
  DV: Integer;
begin
  Result := False;
  Value := 0;
  IsHex := False;
  HexValue := 0;
  T := S;
  while (T <> '') and ((T[1] = ' ') or (T[1] = #9)) do
    Delete(T, 1, 1);
  while (T <> '') and ((T[Length(T)] = ' ') or (T[Length(T)] = #9)) do
    SetLength(T, Length(T) - 1);
  N := Length(T);
  if N = 0 then
    Exit;
  if T[1] = '&' then
  begin
    I := 2;
    Base := 8;
    if (I <= N) and ((T[I] = 'H') or (T[I] = 'h')) then
    begin
      Base := 16;
      Inc(I);
    end
    else if (I <= N) and ((T[I] = 'O') or (T[I] = 'o')) then
      Inc(I);
    if I > N then
      Exit;
    while I <= N do
    begin
      case T[I] of
        '0'..'9': DV := Ord(T[I]) - Ord('0');
        'A'..'F': DV := Ord(T[I]) - Ord('A') + 10;
        'a'..'f': DV := Ord(T[I]) - Ord('a') + 10;
      else
        Exit;
      end;
      if DV >= Base then
        Exit;
      if HexValue > (High(UInt64) div UInt64(Base)) then
        Exit;
      HexValue := HexValue * UInt64(Base) + UInt64(DV);
      Inc(I);
    end;
    IsHex := True;
    Value := HexValue;
    Result := True;
    Exit;
  end;
  I := 1;
  Neg := False;
  Paren := False;
  SignSeen := False;
  if T[I] = '(' then
  begin
    Paren := True;
    Inc(I);
  end;
  if (I <= N) and (T[I] = '$') then
    Inc(I);
  if (I <= N) and ((T[I] = '-') or (T[I] = '+')) then
  begin
    Neg := T[I] = '-';
    SignSeen := True;
    Inc(I);
  end;
  if (I <= N) and (T[I] = '$') then
    Inc(I);
  Num := '';
  Digits := 0;
  while (I <= N) and (IsDigit(T[I]) or ((T[I] = ',') and (Digits > 0))) do
  begin
    if T[I] <> ',' then
    begin
      Num := Num + T[I];
      Inc(Digits);
    end;
    Inc(I);
  end;
  if (I <= N) and (T[I] = '.') then
  begin
    Num := Num + '.';
    Inc(I);
    while (I <= N) and IsDigit(T[I]) do
    begin
      Num := Num + T[I];
      Inc(Digits);
      Inc(I);
    end;
  end;
  if Digits = 0 then
    Exit;
  if (I <= N) and ((T[I] = 'E') or (T[I] = 'e') or (T[I] = 'D') or (T[I] = 'd')) then
  begin
    Num := Num + 'E';
    Inc(I);
    if (I <= N) and ((T[I] = '-') or (T[I] = '+')) then
    begin
      Num := Num + T[I];
      Inc(I);
    end;
    if (I > N) or not IsDigit(T[I]) then
      Exit;
    while (I <= N) and IsDigit(T[I]) do
    begin
      Num := Num + T[I];
      Inc(I);
    end;
  end;
  if (I <= N) and (T[I] = '$') then
    Inc(I);
  if Paren then
  begin
    if (I > N) or (T[I] <> ')') or SignSeen then
      Exit;
    Neg := True;
    Inc(I);
  end
  else if not SignSeen and (I <= N) and ((T[I] = '-') or (T[I] = '+')) then
  begin
    Neg := T[I] = '-';
    Inc(I);
  end;
  if I <= N then
    Exit;
  if Num[1] = '.' then
    Num := '0' + Num;
  System.Val(Num, Value, Code);
  if Code <> 0 then
    Exit;
  if Neg then
    Value := -Value;
  Result := True;
end;

function NumTextValue(const S: string; out Value: Double): Boolean;
var
  IsHex: Boolean;
  H: UInt64;
begin
  Result := ParseNumText(S, Value, IsHex, H);
end;

// ===========================================================================
// Conversions
// ===========================================================================

function FloorF(X: Double): Double;
begin
  Result := System.Int(X);
  if (X < 0) and (Result <> X) then
    Result := Result - 1;
end;

function RoundHalfEven(X: Double): Double;
var
  F, Diff: Double;
begin
  F := FloorF(X);
  Diff := X - F;
  if Diff > 0.5 then
    Result := F + 1
  else if Diff < 0.5 then
    Result := F
  else if System.Frac(F / 2) = 0 then
    Result := F
  else
    Result := F + 1;
end;

procedure CheckFinite(X: Double);
begin
  if IsNan(X) or IsInfinite(X) then
    VBRaise(6);
end;

function VarToDbl(const V: Variant): Double;
var
  IsHex: Boolean;
  H: UInt64;
  T: Word;
begin
  T := VType(V);
  case T of
    varEmpty: Result := 0;
    varNull:
      begin
        VBRaise(94);
        Result := 0;
      end;
    varBoolean:
      if TVarData(V).VBoolean then Result := -1 else Result := 0;
    varSingle: Result := TVarData(V).VSingle;
    varDouble: Result := TVarData(V).VDouble;
    varCurrency: Result := TVarData(V).VCurrency;
    varDate: Result := TVarData(V).VDate;
  else
    if IsIntType(T) then
      Result := VarIntValue(V)
    else if IsStrType(T) then
    begin
      if not ParseNumText(VarStrValue(V), Result, IsHex, H) then
        VBRaise(13);
    end
    else
    begin
      VBRaise(13);
      Result := 0;
    end;
  end;
  CheckFinite(Result);
end;

// Integer conversion with VB's rounding and range; Bits is the width of the
// target, which &H/&O text may fill with its sign bit.
function VarToIntRange(const V: Variant; MinV, MaxV: Int64; Bits: Integer): Int64;
var
  T: Word;
  D: Double;
  IsHex: Boolean;
  H: UInt64;
  C: Int64;
begin
  T := VType(V);
  Result := 0;
  if IsIntType(T) then
    Result := VarIntValue(V)
  else if T = varBoolean then
  begin
    if TVarData(V).VBoolean then
    begin
      if MinV = 0 then Result := MaxV else Result := -1;
    end;
  end
  else if T = varCurrency then
  begin
    C := PInt64(@TVarData(V).VCurrency)^;
    Result := C div 10000;
    D := (C mod 10000) / 10000;
    if (D > 0.5) or ((D = 0.5) and Odd(Result)) then
      Inc(Result)
    else if (D < -0.5) or ((D = -0.5) and Odd(Result)) then
      Dec(Result);
  end
  else if IsStrType(T) then
  begin
    if not ParseNumText(VarStrValue(V), D, IsHex, H) then
      VBRaise(13);
    if IsHex then
    begin
      if Bits < 64 then
      begin
        if H > (UInt64(1) shl Bits) - 1 then
          VBRaise(6);
        if (MinV < 0) and (H >= (UInt64(1) shl (Bits - 1))) then
          Result := Int64(H) - (Int64(1) shl Bits)
        else
          Result := Int64(H);
      end
      else
        Result := Int64(H);
    end
    else
    begin
      CheckFinite(D);
      D := RoundHalfEven(D);
      if (D < MinV) or (D > MaxV) or (D >= 9.2233720368547758E18) then
        VBRaise(6);
      Result := System.Trunc(D);
    end;
  end
  else
  begin
    D := VarToDbl(V);
    D := RoundHalfEven(D);
    if (D < MinV) or (D > MaxV) or (D >= 9.2233720368547758E18) then
      VBRaise(6);
    Result := System.Trunc(D);
  end;
  if (Result < MinV) or (Result > MaxV) then
    VBRaise(6);
end;

function CBool(const V: Variant): Boolean;
var
  T: Word;
  S: string;
  D: Double;
begin
  T := VType(V);
  if T = varBoolean then
    Result := TVarData(V).VBoolean
  else if IsStrType(T) then
  begin
    S := LCase(Trim(VarStrValue(V)));
    if S = 'true' then
      Result := True
    else if S = 'false' then
      Result := False
    else
    begin
      if not NumTextValue(S, D) then
        VBRaise(13);
      Result := D <> 0;
    end;
  end
  else
    Result := VarToDbl(V) <> 0;
end;

function CByte(const V: Variant): Byte;
begin
  Result := Byte(VarToIntRange(V, 0, 255, 8));
end;

function CInt(const V: Variant): SmallInt;
begin
  Result := SmallInt(VarToIntRange(V, -32768, 32767, 16));
end;

function CLng(const V: Variant): Integer;
begin
  Result := Integer(VarToIntRange(V, -2147483647 - 1, 2147483647, 32));
end;

function CLngLng(const V: Variant): Int64;
begin
  Result := VarToIntRange(V, Low(Int64), High(Int64), 64);
end;

function CLngPtr(const V: Variant): NativeInt;
begin
  Result := NativeInt(VarToIntRange(V, Low(NativeInt), High(NativeInt), SizeOf(NativeInt) * 8));
end;

function CSng(const V: Variant): Single;
var
  D: Double;
begin
  if VType(V) = varSingle then
  begin
    Result := TVarData(V).VSingle;
    Exit;
  end;
  D := VarToDbl(V);
  if System.Abs(D) > 3.402823466E38 then
    VBRaise(6);
  Result := D;
end;

function CDbl(const V: Variant): Double;
begin
  Result := VarToDbl(V);
end;

function CCur(const V: Variant): Currency;
var
  D: Double;
begin
  if VType(V) = varCurrency then
  begin
    Result := TVarData(V).VCurrency;
    Exit;
  end;
  if IsIntType(VType(V)) and (System.Abs(VarIntValue(V)) <= 922337203685477) then
  begin
    Result := VarIntValue(V);
    Exit;
  end;
  D := VarToDbl(V);
  if System.Abs(D) >= 922337203685477.5807 then
    VBRaise(6);
  Result := D;
end;

function CDate(const V: Variant): TDateTime;
var
  T: Word;
begin
  T := VType(V);
  if T = varDate then
    Result := TVarData(V).VDate
  else if IsStrType(T) then
  begin
    if not ParseDateText(VarStrValue(V), Result) then
      VBRaise(13);
  end
  else
  begin
    Result := VarToDbl(V);
    if (Result < MinDateSerial) or (Result >= MaxDateSerial + 1) then
      VBRaise(6);
  end;
end;

function CVDate(const V: Variant): Variant;
begin
  if VType(V) = varNull then
    Result := Null
  else
    Result := VarAsType(CDate(V), varDate);
end;

function CVar(const V: Variant): Variant;
begin
  Result := V;
end;

// ===========================================================================
// Strings
// ===========================================================================

function Left(const S: string; Length: Integer): string;
begin
  if Length < 0 then
    VBRaise(5);
  Result := Copy(S, 1, Length);
end;

function Right(const S: string; Length: Integer): string;
begin
  if Length < 0 then
    VBRaise(5);
  if Length >= System.Length(S) then
    Result := S
  else
    Result := Copy(S, System.Length(S) - Length + 1, Length);
end;

function Mid(const S: string; Start: Integer): string;
begin
  if Start < 1 then
    VBRaise(5);
  Result := Copy(S, Start, MaxInt);
end;

function Mid(const S: string; Start, Length: Integer): string;
begin
  if (Start < 1) or (Length < 0) then
    VBRaise(5);
  Result := Copy(S, Start, Length);
end;

function Len(const S: string): Integer;
begin
  Result := Length(S);
end;

function Len(const V: Variant): Integer;
begin
  if VType(V) = varNull then
    VBRaise(94);
  Result := Length(CStr(V));
end;

function Compared(const S: string; Compare: Integer): string;
begin
  if Compare = vbBinaryCompare then
    Result := S
  else
    Result := FoldText(S);
end;

function CheckCompare(Compare: Integer): Integer;
begin
  if (Compare < -1) or (Compare > 2) then
    VBRaise(5);
  // -1 is "the module's Option Compare": Binary unless the converter says so.
  if Compare = -1 then
    Result := vbBinaryCompare
  else
    Result := Compare;
end;

function PosFrom(const Sub, S: string; Start: Integer): Integer;
var
  I, J, N, M: Integer;
begin
  N := Length(S);
  M := Length(Sub);
  for I := Start to N - M + 1 do
  begin
    J := 1;
    while (J <= M) and (S[I + J - 1] = Sub[J]) do
      Inc(J);
    if J > M then
    begin
      Result := I;
      Exit;
    end;
  end;
  Result := 0;
end;

function InStr(const String1, String2: string): Integer;
begin
  Result := InStr(1, String1, String2, vbBinaryCompare);
end;

function InStr(Start: Integer; const String1, String2: string; Compare: Integer): Integer;
begin
  if Start < 1 then
    VBRaise(5);
  Compare := CheckCompare(Compare);
  if Start > Length(String1) then
  begin
    // A zero-length match is found at Start only inside the text.
    if (String2 = '') and (Start = Length(String1) + 1) and (String1 <> '') then
      Result := Start
    else
      Result := 0;
    Exit;
  end;
  if String2 = '' then
  begin
    Result := Start;
    Exit;
  end;
  Result := PosFrom(Compared(String2, Compare), Compared(String1, Compare), Start);
end;

function InStrRev(const StringCheck, StringMatch: string; Start: Integer; Compare: Integer): Integer;
var
  A, B: string;
  I, J, M: Integer;
begin
  if (Start = 0) or (Start < -1) then
    VBRaise(5);
  Compare := CheckCompare(Compare);
  if Start = -1 then
    Start := Length(StringCheck);
  if Start > Length(StringCheck) then
  begin
    Result := 0;
    Exit;
  end;
  if StringMatch = '' then
  begin
    Result := Start;
    Exit;
  end;
  A := Compared(StringCheck, Compare);
  B := Compared(StringMatch, Compare);
  M := Length(B);
  for I := Start - M + 1 downto 1 do
  begin
    J := 1;
    while (J <= M) and (A[I + J - 1] = B[J]) do
      Inc(J);
    if J > M then
    begin
      Result := I;
      Exit;
    end;
  end;
  Result := 0;
end;

function Trim(const S: string): string;
begin
  Result := LTrim(RTrim(S));
end;

function LTrim(const S: string): string;
var
  I: Integer;
begin
  I := 1;
  while (I <= Length(S)) and (S[I] = ' ') do
    Inc(I);
  Result := Copy(S, I, MaxInt);
end;

function RTrim(const S: string): string;
var
  I: Integer;
begin
  I := Length(S);
  while (I > 0) and (S[I] = ' ') do
    Dec(I);
  Result := Copy(S, 1, I);
end;

function Replace(const Expression, Find, Replacement: string; Start: Integer; Count: Integer; Compare: Integer): string;
var
  Src, Hay, Needle: string;
  P, From, Done: Integer;
begin
  if (Start < 1) or (Count < -1) then
    VBRaise(5);
  Compare := CheckCompare(Compare);
  // VB returns the text from Start on, with the replacements made.
  Src := Copy(Expression, Start, MaxInt);
  if (Find = '') or (Count = 0) or (Src = '') then
  begin
    Result := Src;
    Exit;
  end;
  Hay := Compared(Src, Compare);
  Needle := Compared(Find, Compare);
  Result := '';
  From := 1;
  Done := 0;
  while (Count = -1) or (Done < Count) do
  begin
    P := PosFrom(Needle, Hay, From);
    if P = 0 then
      Break;
    Result := Result + Copy(Src, From, P - From) + Replacement;
    From := P + Length(Find);
    Inc(Done);
  end;
  Result := Result + Copy(Src, From, MaxInt);
end;

function Split(const Expression: string; const Delimiter: string; Limit: Integer; Compare: Integer): TStringDynArray;
var
  Hay, Needle: string;
  N, From, P: Integer;
begin
  if Limit < -1 then
    VBRaise(5);
  Compare := CheckCompare(Compare);
  Result := nil;
  if (Expression = '') or (Limit = 0) then
    Exit;
  if Delimiter = '' then
  begin
    SetLength(Result, 1);
    Result[0] := Expression;
    Exit;
  end;
  Hay := Compared(Expression, Compare);
  Needle := Compared(Delimiter, Compare);
  N := 0;
  From := 1;
  while True do
  begin
    if (Limit <> -1) and (N = Limit - 1) then
      P := 0
    else
      P := PosFrom(Needle, Hay, From);
    SetLength(Result, N + 1);
    if P = 0 then
    begin
      Result[N] := Copy(Expression, From, MaxInt);
      Break;
    end;
    Result[N] := Copy(Expression, From, P - From);
    Inc(N);
    From := P + Length(Delimiter);
  end;
end;

function Join(const SourceArray: array of string; const Delimiter: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to High(SourceArray) do
  begin
    if I > 0 then
      Result := Result + Delimiter;
    Result := Result + SourceArray[I];
  end;
end;

function Join(const SourceArray: TStringDynArray; const Delimiter: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to High(SourceArray) do
  begin
    if I > 0 then
      Result := Result + Delimiter;
    Result := Result + SourceArray[I];
  end;
end;

function Join(const SourceArray: Variant; const Delimiter: string): string;
var
  I, Lo, Hi: Integer;
begin
  if not VarIsArray(SourceArray) or (VarArrayDimCount(SourceArray) <> 1) then
    VBRaise(5);
  Lo := VarArrayLowBound(SourceArray, 1);
  Hi := VarArrayHighBound(SourceArray, 1);
  Result := '';
  for I := Lo to Hi do
  begin
    if I > Lo then
      Result := Result + Delimiter;
    Result := Result + CStr(SourceArray[I]);
  end;
end;

function Filter(const SourceArray: array of string; const Match: string; Include: Boolean; Compare: Integer): TStringDynArray;
var
  I, N: Integer;
  M: string;
begin
  Compare := CheckCompare(Compare);
  M := Compared(Match, Compare);
  Result := nil;
  SetLength(Result, Length(SourceArray));
  N := 0;
  for I := 0 to High(SourceArray) do
    if (PosFrom(M, Compared(SourceArray[I], Compare), 1) > 0) = Include then
    begin
      Result[N] := SourceArray[I];
      Inc(N);
    end;
  SetLength(Result, N);
end;

function Space(Number: Integer): string;
begin
  if Number < 0 then
    VBRaise(5);
  Result := StringOfChar(' ', Number);
end;

function StrFill(Number: Integer; const Character: Variant): string;
var
  C: WideChar;
  S: string;
  N: Integer;
begin
  if Number < 0 then
    VBRaise(5);
  if VType(Character) = varNull then
    VBRaise(94);
  if IsStrType(VType(Character)) then
  begin
    S := VarStrValue(Character);
    if S = '' then
      VBRaise(5);
    C := S[1];
  end
  else
  begin
    N := CLng(Character) mod 256;
    if N < 0 then
      Inc(N, 256);
    C := AnsiToWide(Byte(N));
  end;
  Result := StringOfChar(C, Number);
end;

function StrComp(const String1, String2: string; Compare: Integer): Integer;
begin
  Compare := CheckCompare(Compare);
  Result := CompareBinary(Compared(String1, Compare), Compared(String2, Compare));
end;

function StrReverse(const S: string): string;
var
  I, N: Integer;
begin
  N := Length(S);
  SetLength(Result, N);
  for I := 1 to N do
    Result[I] := S[N - I + 1];
end;

// Packs bytes two to a character, as a VB byte string holds them; an odd
// count leaves a zero high byte in the last character.
function BytesToByteStr(const B: TBytes): string;
var
  I: Integer;
  W: Word;
begin
  SetLength(Result, (Length(B) + 1) div 2);
  for I := 0 to System.Length(Result) - 1 do
  begin
    W := B[2 * I];
    if 2 * I + 1 < Length(B) then
      W := W or (Word(B[2 * I + 1]) shl 8);
    Result[I + 1] := WideChar(W);
  end;
end;

function ByteStrToBytes(const S: string): TBytes;
var
  I: Integer;
begin
  Result := nil;
  SetLength(Result, 2 * Length(S));
  for I := 1 to Length(S) do
  begin
    Result[2 * I - 2] := Byte(Ord(S[I]) and $FF);
    Result[2 * I - 1] := Byte(Ord(S[I]) shr 8);
  end;
end;

function IsWordBreak(C: WideChar): Boolean;
begin
  case C of
    #0, #9, #10, #11, #12, #13, ' ': Result := True;
  else
    Result := False;
  end;
end;

function StrConv(const S: string; Conversion: Integer; LocaleID: Integer): string;
var
  I: Integer;
  B: TBytes;
  Start: Boolean;
begin
  Result := S;
  case Conversion and 3 of
    vbUpperCase: Result := UCase(Result);
    vbLowerCase: Result := LCase(Result);
    vbProperCase:
      begin
        Start := True;
        for I := 1 to Length(Result) do
        begin
          if Start then
            Result[I] := UpperChar(Result[I])
          else
            Result[I] := LowerChar(Result[I]);
          Start := IsWordBreak(Result[I]);
        end;
      end;
  end;
  // Wide/narrow and kana conversions are for East Asian locales: unchanged.
  if (Conversion and vbUnicode) <> 0 then
  begin
    if (Conversion and vbFromUnicode) <> 0 then
      VBRaise(5);
    B := ByteStrToBytes(Result);
    // A trailing zero byte is the padding of an odd byte count.
    if (Length(B) > 0) and (B[High(B)] = 0) then
      SetLength(B, Length(B) - 1);
    Result := AnsiBytesToStr(B, Length(B));
  end
  else if (Conversion and vbFromUnicode) <> 0 then
    Result := BytesToByteStr(StrToAnsiBytes(Result));
end;

function Chr(CharCode: Integer): string;
begin
  if (CharCode < 0) or (CharCode > 255) then
    VBRaise(5);
  Result := AnsiToWide(Byte(CharCode));
end;

function ChrW(CharCode: Integer): string;
begin
  if (CharCode < -32768) or (CharCode > 65535) then
    VBRaise(5);
  if CharCode < 0 then
    Inc(CharCode, 65536);
  Result := WideChar(CharCode);
end;

function Asc(const S: string): Integer;
begin
  if S = '' then
    VBRaise(5);
  Result := WideToAnsi(S[1]);
  if Result < 0 then
    Result := Ord('?');
end;

function AscW(const S: string): Integer;
begin
  if S = '' then
    VBRaise(5);
  // VB's AscW is an Integer: code units from &H8000 up are negative.
  Result := SmallInt(Ord(S[1]));
end;

function ChrB(CharCode: Integer): string;
begin
  if (CharCode < 0) or (CharCode > 255) then
    VBRaise(5);
  Result := WideChar(CharCode);
end;

function AscB(const S: string): Integer;
begin
  if S = '' then
    VBRaise(5);
  Result := Ord(S[1]) and $FF;
end;

function LenB(const S: string): Integer;
begin
  Result := 2 * Length(S);
end;

function SubBytes(const S: string; Start, Count: Integer): string;
var
  B, R: TBytes;
  I, N: Integer;
begin
  B := ByteStrToBytes(S);
  if Start > Length(B) then
  begin
    Result := '';
    Exit;
  end;
  N := Length(B) - Start + 1;
  if (Count >= 0) and (Count < N) then
    N := Count;
  SetLength(R, N);
  for I := 0 to N - 1 do
    R[I] := B[Start - 1 + I];
  Result := BytesToByteStr(R);
end;

function LeftB(const S: string; Length: Integer): string;
begin
  if Length < 0 then
    VBRaise(5);
  Result := SubBytes(S, 1, Length);
end;

function RightB(const S: string; Length: Integer): string;
var
  N: Integer;
begin
  if Length < 0 then
    VBRaise(5);
  N := LenB(S);
  if Length >= N then
    Result := S
  else
    Result := SubBytes(S, N - Length + 1, Length);
end;

function MidB(const S: string; Start: Integer): string;
begin
  if Start < 1 then
    VBRaise(5);
  Result := SubBytes(S, Start, -1);
end;

function MidB(const S: string; Start, Length: Integer): string;
begin
  if (Start < 1) or (Length < 0) then
    VBRaise(5);
  Result := SubBytes(S, Start, Length);
end;

function InStrB(const String1, String2: string): Integer;
begin
  Result := InStrB(1, String1, String2);
end;

function InStrB(Start: Integer; const String1, String2: string): Integer;
var
  A, B: TBytes;
  I, J: Integer;
begin
  if Start < 1 then
    VBRaise(5);
  A := ByteStrToBytes(String1);
  B := ByteStrToBytes(String2);
  if Start > Length(A) then
  begin
    Result := 0;
    Exit;
  end;
  if Length(B) = 0 then
  begin
    Result := Start;
    Exit;
  end;
  for I := Start - 1 to Length(A) - Length(B) do
  begin
    J := 0;
    while (J < Length(B)) and (A[I + J] = B[J]) do
      Inc(J);
    if J = Length(B) then
    begin
      Result := I + 1;
      Exit;
    end;
  end;
  Result := 0;
end;

function RadixText(U: UInt64; Shift: Integer): string;
var
  Mask: UInt64;
  D: Integer;
begin
  Mask := (UInt64(1) shl Shift) - 1;
  Result := '';
  repeat
    D := Integer(U and Mask);
    if D < 10 then
      Result := WideChar(Ord('0') + D) + Result
    else
      Result := WideChar(Ord('A') + D - 10) + Result;
    U := U shr Shift;
  until U = 0;
end;

// Hex/Oct of a value of Bits bits (negative numbers as their two's complement).
function RadixOf(N: Int64; Bits, Shift: Integer): string;
begin
  if Bits < 64 then
    Result := RadixText(UInt64(N) and ((UInt64(1) shl Bits) - 1), Shift)
  else
    Result := RadixText(UInt64(N), Shift);
end;

function RadixOfVar(const V: Variant; Shift: Integer): string;
var
  T: Word;
begin
  T := VType(V);
  case T of
    varNull:
      begin
        VBRaise(94);
        Result := '';
      end;
    varEmpty: Result := '0';
    varByte: Result := RadixOf(TVarData(V).VByte, 8, Shift);
    varSmallint, varShortInt, varBoolean: Result := RadixOf(CInt(V), 16, Shift);
    varInt64: Result := RadixOf(TVarData(V).VInt64, 64, Shift);
  else
    Result := RadixOf(CLng(V), 32, Shift);
  end;
end;

function Hex(Number: SmallInt): string;
begin
  Result := RadixOf(Number, 16, 4);
end;

function Hex(Number: Integer): string;
begin
  Result := RadixOf(Number, 32, 4);
end;

function Hex(Number: Int64): string;
begin
  Result := RadixOf(Number, 64, 4);
end;

function Hex(const Number: Variant): string;
begin
  Result := RadixOfVar(Number, 4);
end;

function OctText(N: Int64; Bits: Integer): string;
var
  U: UInt64;
begin
  if Bits < 64 then
    U := UInt64(N) and ((UInt64(1) shl Bits) - 1)
  else
    U := UInt64(N);
  Result := '';
  repeat
    Result := WideChar(Ord('0') + Integer(U and 7)) + Result;
    U := U shr 3;
  until U = 0;
end;

function Oct(Number: SmallInt): string;
begin
  Result := OctText(Number, 16);
end;

function Oct(Number: Integer): string;
begin
  Result := OctText(Number, 32);
end;

function Oct(Number: Int64): string;
begin
  Result := OctText(Number, 64);
end;

function Oct(const Number: Variant): string;
var
  T: Word;
begin
  T := VType(Number);
  case T of
    varNull:
      begin
        VBRaise(94);
        Result := '';
      end;
    varEmpty: Result := '0';
    varByte: Result := OctText(TVarData(Number).VByte, 8);
    varSmallint, varShortInt, varBoolean: Result := OctText(CInt(Number), 16);
    varInt64: Result := OctText(TVarData(Number).VInt64, 64);
  else
    Result := OctText(CLng(Number), 32);
  end;
end;

// VB's Val: its own reading, blind to the locale; stops at the first
// character that cannot continue the number.
function Val(const S: string): Double;
var
  T, Num: string;
  I, N, Code: Integer;
  Digits: Integer;
  U: UInt64;
  Base, DV: Integer;
begin
  T := '';
  for I := 1 to Length(S) do
    if (S[I] <> ' ') and (S[I] <> #9) and (S[I] <> #10) then
      T := T + S[I];
  N := Length(T);
  Result := 0;
  if N = 0 then
    Exit;
  if T[1] = '&' then
  begin
    I := 2;
    Base := 8;
    if (I <= N) and ((T[I] = 'H') or (T[I] = 'h')) then
    begin
      Base := 16;
      Inc(I);
    end
    else if (I <= N) and ((T[I] = 'O') or (T[I] = 'o')) then
      Inc(I);
    U := 0;
    while I <= N do
    begin
      case T[I] of
        '0'..'9': DV := Ord(T[I]) - Ord('0');
        'A'..'F': DV := Ord(T[I]) - Ord('A') + 10;
        'a'..'f': DV := Ord(T[I]) - Ord('a') + 10;
      else
        Break;
      end;
      if DV >= Base then
        Break;
      if U > (UInt64($FFFFFFFF) div UInt64(Base)) then
        VBRaise(6);
      U := U * UInt64(Base) + UInt64(DV);
      if U > $FFFFFFFF then
        VBRaise(6);
      Inc(I);
    end;
    // &H literals are Integers up to &HFFFF and Longs beyond.
    if U <= $FFFF then
      Result := SmallInt(Word(U))
    else
      Result := Integer(Cardinal(U));
    Exit;
  end;
  I := 1;
  Num := '';
  if (T[I] = '-') or (T[I] = '+') then
  begin
    if T[I] = '-' then
      Num := '-';
    Inc(I);
  end;
  Digits := 0;
  while (I <= N) and IsDigit(T[I]) do
  begin
    Num := Num + T[I];
    Inc(Digits);
    Inc(I);
  end;
  if (I <= N) and (T[I] = '.') then
  begin
    Num := Num + '.';
    Inc(I);
    while (I <= N) and IsDigit(T[I]) do
    begin
      Num := Num + T[I];
      Inc(Digits);
      Inc(I);
    end;
  end;
  if Digits = 0 then
    Exit;
  if (I < N) and ((T[I] = 'E') or (T[I] = 'e') or (T[I] = 'D') or (T[I] = 'd')) then
  begin
    Code := I + 1;
    if (Code <= N) and ((T[Code] = '-') or (T[Code] = '+')) then
      Inc(Code);
    if (Code <= N) and IsDigit(T[Code]) then
    begin
      Num := Num + 'E' + Copy(T, I + 1, Code - I - 1);
      I := Code;
      while (I <= N) and IsDigit(T[I]) do
      begin
        Num := Num + T[I];
        Inc(I);
      end;
    end;
  end;
  if (Num <> '') and (Num[1] = '.') then
    Num := '0' + Num
  else if Copy(Num, 1, 2) = '-.' then
    Num := '-0' + Copy(Num, 2, MaxInt);
  System.Val(Num, Result, Code);
  if Code <> 0 then
    Result := 0;
  CheckFinite(Result);
end;

procedure LSetStr(var Dest: string; const Source: string);
begin
  Dest := FixedStr(Source, Length(Dest));
end;

procedure RSetStr(var Dest: string; const Source: string);
var
  N: Integer;
begin
  N := Length(Dest);
  if Length(Source) >= N then
    Dest := Copy(Source, 1, N)
  else
    Dest := StringOfChar(' ', N - Length(Source)) + Source;
end;

function FixedStr(const S: string; Length: Integer): string;
begin
  if Length < 0 then
    VBRaise(5);
  if System.Length(S) >= Length then
    Result := Copy(S, 1, Length)
  else
    Result := S + StringOfChar(' ', Length - System.Length(S));
end;

function FixedStrInit(Length: Integer): string;
begin
  if Length < 0 then
    VBRaise(5);
  Result := StringOfChar(#0, Length);
end;

procedure FixedStrToAnsi(const S: string; var Buffer; Length: Integer);
var
  B: TBytes;
begin
  B := StrToAnsiBytes(FixedStr(S, Length));
  if Length > 0 then
    Move(B[0], Buffer, Length);
end;

function FixedStrFromAnsi(const Buffer; Length: Integer): string;
var
  B: TBytes;
begin
  SetLength(B, Length);
  if Length > 0 then
    Move(Buffer, B[0], Length);
  Result := AnsiBytesToStr(B, Length);
end;

procedure MidAssign(var S: string; Start: Integer; const Value: string);
begin
  MidAssign(S, Start, Length(Value), Value);
end;

procedure MidAssign(var S: string; Start, Length: Integer; const Value: string);
var
  N, I: Integer;
begin
  if (Start < 1) or (Start > System.Length(S) + 1) or (Length < 0) then
    VBRaise(5);
  N := Length;
  if System.Length(Value) < N then
    N := System.Length(Value);
  if System.Length(S) - Start + 1 < N then
    N := System.Length(S) - Start + 1;
  UniqueString(S);
  for I := 0 to N - 1 do
    S[Start + I] := Value[I + 1];
end;

procedure MidBAssign(var S: string; Start: Integer; const Value: string);
begin
  MidBAssign(S, Start, LenB(Value), Value);
end;

procedure MidBAssign(var S: string; Start, Length: Integer; const Value: string);
var
  A, B: TBytes;
  N, I: Integer;
begin
  A := ByteStrToBytes(S);
  if (Start < 1) or (Start > System.Length(A) + 1) or (Length < 0) then
    VBRaise(5);
  B := ByteStrToBytes(Value);
  N := Length;
  if System.Length(B) < N then
    N := System.Length(B);
  if System.Length(A) - Start + 1 < N then
    N := System.Length(A) - Start + 1;
  for I := 0 to N - 1 do
    A[Start - 1 + I] := B[I];
  S := BytesToByteStr(A);
end;

// ===========================================================================
// Values as text: CStr, Str, Print
// ===========================================================================

function Pad2(N: Integer): string;
begin
  Result := IntToStrVB(N);
  if N < 10 then
    Result := '0' + Result;
end;

function ShortDateText(const P: TDateParts): string;
begin
  Result := IntToStrVB(P.Month) + '/' + IntToStrVB(P.Day) + '/' + IntToStrVB(P.Year);
end;

function LongTimeText(const P: TDateParts): string;
var
  H: Integer;
begin
  H := P.Hour mod 12;
  if H = 0 then
    H := 12;
  Result := IntToStrVB(H) + ':' + Pad2(P.Minute) + ':' + Pad2(P.Second);
  if P.Hour < 12 then
    Result := Result + ' AM'
  else
    Result := Result + ' PM';
end;

// The general date: the date alone at midnight, the time alone on day 0.
function DateText(D: TDateTime): string;
var
  P: TDateParts;
begin
  P := SplitDate(D);
  if P.SecOfDay = 0 then
  begin
    if P.DaySerial = 0 then
      Result := LongTimeText(P)
    else
      Result := ShortDateText(P);
  end
  else if P.DaySerial = 0 then
    Result := LongTimeText(P)
  else
    Result := ShortDateText(P) + ' ' + LongTimeText(P);
end;

function IsNumType(T: Word): Boolean;
begin
  Result := IsIntType(T) or (T = varSingle) or (T = varDouble) or (T = varCurrency);
end;

function NumDec(const V: Variant): TDecNum;
begin
  case VType(V) of
    varSingle: Result := DecFromFloat(TVarData(V).VSingle, 7);
    varDouble: Result := DecFromFloat(TVarData(V).VDouble, 15);
    varCurrency: Result := DecFromCurr(TVarData(V).VCurrency);
    varDate: Result := DecFromFloat(TVarData(V).VDate, 15);
  else
    if IsIntType(VType(V)) then
      Result := DecFromInt(VarIntValue(V))
    else
      Result := DecFromFloat(VarToDbl(V), 15);
  end;
end;

function NumText(const V: Variant; LeadingZero: Boolean): string;
begin
  case VType(V) of
    varSingle: Result := DecToText(NumDec(V), 7, LeadingZero);
    varCurrency: Result := DecToText(NumDec(V), 19, LeadingZero);
  else
    if IsIntType(VType(V)) then
      Result := IntToStrVB(VarIntValue(V))
    else
      Result := DecToText(NumDec(V), 15, LeadingZero);
  end;
end;

function CStr(const V: Variant): string;
var
  T: Word;
begin
  T := VType(V);
  case T of
    varEmpty: Result := '';
    varNull:
      begin
        VBRaise(94);
        Result := '';
      end;
    varBoolean:
      if TVarData(V).VBoolean then Result := 'True' else Result := 'False';
    varDate: Result := DateText(TVarData(V).VDate);
    varError: Result := 'Error ' + IntToStrVB(ErrorVarNumber(V));
  else
    if IsStrType(T) then
      Result := VarStrValue(V)
    else if IsNumType(T) then
      Result := NumText(V, True)
    else
    begin
      VBRaise(13);
      Result := '';
    end;
  end;
end;

// Str: a blank for the sign of non-negative numbers, no leading zero.
function Str(const Number: Variant): string;
var
  T: Word;
  V: Variant;
begin
  T := VType(Number);
  if T = varNull then
    VBRaise(94);
  if (T = varBoolean) or (T = varDate) or (T = varEmpty) or (T = varError) then
  begin
    Result := CStr(Number);
    if T = varEmpty then
      Result := ' 0';
    Exit;
  end;
  if IsStrType(T) then
    V := VarToDbl(Number)
  else
    V := Number;
  if not IsNumType(VType(V)) then
    VBRaise(13);
  Result := NumText(V, False);
  if (Result = '') or (Result[1] <> '-') then
    Result := ' ' + Result;
end;

function SingleText(const S: Single): string;
var
  V: Variant;
begin
  TVarData(V).VType := varSingle;
  TVarData(V).VSingle := S;
  Result := CStr(V);
end;

function ConcatText(const V: Variant): string;
begin
  if VType(V) = varNull then
    Result := ''
  else
    Result := CStr(V);
end;

// What Print writes for one item: numbers with a blank (or the sign)
// before and a blank after.
function PrintItemText(const V: Variant): string;
var
  T: Word;
begin
  T := VType(V);
  if T = varNull then
    Result := 'Null'
  else if IsNumType(T) then
  begin
    Result := NumText(V, False);
    if Result[1] <> '-' then
      Result := ' ' + Result;
    Result := Result + ' ';
  end
  else
    Result := CStr(V);
end;

// What Write # writes for one item.
function WriteItemText(const V: Variant): string;
var
  T: Word;
  P: TDateParts;
begin
  T := VType(V);
  case T of
    varEmpty: Result := '';
    varNull: Result := '#NULL#';
    varBoolean:
      if TVarData(V).VBoolean then Result := '#TRUE#' else Result := '#FALSE#';
    varError: Result := '#ERROR ' + IntToStrVB(ErrorVarNumber(V)) + '#';
    varDate:
      begin
        P := SplitDate(TVarData(V).VDate);
        Result := '';
        if P.DaySerial <> 0 then
        begin
          Result := IntToStrVB(P.Year);
          while Length(Result) < 4 do
            Result := '0' + Result;
          Result := Result + '-' + Pad2(P.Month) + '-' + Pad2(P.Day);
        end;
        if P.SecOfDay <> 0 then
        begin
          if Result <> '' then
            Result := Result + ' ';
          Result := Result + Pad2(P.Hour) + ':' + Pad2(P.Minute) + ':' + Pad2(P.Second);
        end;
        if Result = '' then
          Result := '00:00:00';
        Result := '#' + Result + '#';
      end;
  else
    if IsStrType(T) then
      Result := '"' + VarStrValue(V) + '"'
    else if IsNumType(T) then
      Result := NumText(V, False)
    else
    begin
      VBRaise(13);
      Result := '';
    end;
  end;
end;

// Adds S to a line of Print output that has reached Column.
procedure PrintAppend(var Line: string; var Column: Integer; const S: string);
begin
  Line := Line + S;
  Inc(Column, Length(S));
end;

procedure PrintNextZone(var Line: string; var Column: Integer);
var
  Target: Integer;
begin
  Target := ((Column - 1) div PrintZone + 1) * PrintZone + 1;
  PrintAppend(Line, Column, StringOfChar(' ', Target - Column));
end;

function VBPrintText(const Items: array of Variant; const Separators: string; var Column: Integer): string;
var
  I, Kind, N: Integer;
  Sep: WideChar;
  Text: string;
begin
  Result := '';
  if Column < 1 then
    Column := 1;
  Sep := ' ';
  for I := 0 to High(Items) do
  begin
    if IsPrintVar(Items[I], Kind, N) then
    begin
      case Kind of
        PrintSpc:
          if N > 0 then
            PrintAppend(Result, Column, StringOfChar(' ', N));
        PrintTab:
          begin
            if N < 1 then
              N := 1;
            if Column > N then
            begin
              Result := Result + #13#10;
              Column := 1;
            end;
            PrintAppend(Result, Column, StringOfChar(' ', N - Column));
          end;
        PrintTabZone:
          PrintNextZone(Result, Column);
      end;
    end
    else
    begin
      Text := PrintItemText(Items[I]);
      PrintAppend(Result, Column, Text);
    end;
    if I + 1 <= Length(Separators) then
      Sep := Separators[I + 1]
    else
      Sep := ' ';
    if Sep = ',' then
      PrintNextZone(Result, Column);
  end;
  if (Sep <> ';') and (Sep <> ',') then
  begin
    Result := Result + #13#10;
    Column := 1;
  end;
end;

function Spc(Count: Integer): Variant;
begin
  Result := Unassigned;
  TVarData(Result).VType := PrintVarType.VarType;
  TVarData(Result).VInt64 := (Int64(PrintSpc) shl 32) or Int64(Cardinal(Count));
end;

function Tab: Variant;
begin
  Result := Unassigned;
  TVarData(Result).VType := PrintVarType.VarType;
  TVarData(Result).VInt64 := Int64(PrintTabZone) shl 32;
end;

function Tab(Column: Integer): Variant;
begin
  Result := Unassigned;
  TVarData(Result).VType := PrintVarType.VarType;
  TVarData(Result).VInt64 := (Int64(PrintTab) shl 32) or Int64(Cardinal(Column));
end;

// ===========================================================================
// Format
// ===========================================================================

// Splits a format at the semicolons that are not quoted or escaped.
function FormatSections(const Fmt: string): TStringDynArray;
var
  I, N, From: Integer;
  InQuote: Boolean;
begin
  Result := nil;
  N := 0;
  From := 1;
  InQuote := False;
  I := 1;
  while I <= Length(Fmt) do
  begin
    if Fmt[I] = '"' then
      InQuote := not InQuote
    else if not InQuote and (Fmt[I] = '\') then
      Inc(I)
    else if not InQuote and (Fmt[I] = ';') then
    begin
      SetLength(Result, N + 1);
      Result[N] := Copy(Fmt, From, I - From);
      Inc(N);
      From := I + 1;
    end;
    Inc(I);
  end;
  SetLength(Result, N + 1);
  Result[N] := Copy(Fmt, From, MaxInt);
end;

// The characters of a format that are neither quoted nor escaped, with
// '"' in place of each literal one.
function FormatCodes(const Fmt: string): string;
var
  I: Integer;
  InQuote: Boolean;
begin
  Result := '';
  InQuote := False;
  I := 1;
  while I <= Length(Fmt) do
  begin
    if Fmt[I] = '"' then
      InQuote := not InQuote
    else if InQuote then
      Result := Result + '"'
    else if Fmt[I] = '\' then
    begin
      Result := Result + '"';
      Inc(I);
    end
    else
      Result := Result + Fmt[I];
    Inc(I);
  end;
end;

function IsDateFormat(const Fmt: string): Boolean;
var
  C: string;
  I: Integer;
begin
  C := LCase(FormatCodes(Fmt));
  Result := False;
  for I := 1 to Length(C) do
    case C[I] of
      '0', '#':
        Exit;
    end;
  for I := 1 to Length(C) do
    case C[I] of
      'd', 'm', 'y', 'h', 'n', 's', 'w', 'q', 'c', 't':
        begin
          Result := True;
          Exit;
        end;
    end;
  Result := (Pos('am/pm', C) > 0) or (Pos('a/p', C) > 0);
end;

function IsStringFormat(const Fmt: string): Boolean;
var
  C: string;
begin
  C := FormatCodes(Fmt);
  Result := (Pos('@', C) > 0) or (Pos('&', C) > 0) or (Pos('<', C) > 0) or
    (Pos('>', C) > 0) or (Pos('!', C) > 0);
end;

procedure AddTok(var Toks: TFmtToks; Kind: WideChar; const Text: string);
var
  N: Integer;
begin
  N := Length(Toks);
  SetLength(Toks, N + 1);
  Toks[N].Kind := Kind;
  Toks[N].Text := Text;
end;

function NumberTokens(const Sec: string): TFmtToks;
var
  I, J: Integer;
  C: WideChar;
  HavePoint: Boolean;
begin
  Result := nil;
  HavePoint := False;
  I := 1;
  while I <= Length(Sec) do
  begin
    C := Sec[I];
    case C of
      '"':
        begin
          J := I + 1;
          while (J <= Length(Sec)) and (Sec[J] <> '"') do
            Inc(J);
          AddTok(Result, 'L', Copy(Sec, I + 1, J - I - 1));
          I := J;
        end;
      '\':
        begin
          Inc(I);
          if I <= Length(Sec) then
            AddTok(Result, 'L', Sec[I]);
        end;
      '0', '#', ',', '%':
        AddTok(Result, C, C);
      '.':
        if HavePoint then
          AddTok(Result, 'L', '.')
        else
        begin
          HavePoint := True;
          AddTok(Result, '.', '.');
        end;
      'E', 'e':
        if (I < Length(Sec)) and ((Sec[I + 1] = '+') or (Sec[I + 1] = '-')) then
        begin
          AddTok(Result, 'E', Copy(Sec, I, 2));
          Inc(I);
        end
        else
          AddTok(Result, 'L', C);
    else
      AddTok(Result, 'L', C);
    end;
    Inc(I);
  end;
end;

function GroupDigits(const Digits: string): string;
var
  I, N: Integer;
begin
  Result := '';
  N := Length(Digits);
  for I := 1 to N do
  begin
    Result := Result + Digits[I];
    if ((N - I) mod 3 = 0) and (I < N) then
      Result := Result + ',';
  end;
end;

// One section of a numeric format applied to Num; Minus puts a '-' first.
function FormatDecSection(Num: TDecNum; const Sec: string; Minus: Boolean): string;
var
  Toks: TFmtToks;
  I, PointIdx, ExpIdx, IntEnd, FracEnd, IntCount, FracCount, FracMin, FirstZero,
    Percents, Scale, ExpZeros, E, K, DigitNo, Extra: Integer;
  Grouping, HaveDigits: Boolean;
  IntDigits, FracDigits, ExpText, Body: string;
begin
  Toks := NumberTokens(Sec);
  PointIdx := -1;
  ExpIdx := -1;
  HaveDigits := False;
  for I := 0 to High(Toks) do
    case Toks[I].Kind of
      '.': if PointIdx < 0 then PointIdx := I;
      'E': if ExpIdx < 0 then ExpIdx := I;
      '0', '#': HaveDigits := True;
    end;
  if not HaveDigits then
  begin
    // A section of literals only (e.g. "Zero") shows just them.
    Body := '';
    for I := 0 to High(Toks) do
      if Toks[I].Kind <> ',' then
        Body := Body + Toks[I].Text;
    if Minus then
      Body := '-' + Body;
    Result := Body;
    Exit;
  end;
  if ExpIdx >= 0 then FracEnd := ExpIdx else FracEnd := Length(Toks);
  if PointIdx >= 0 then IntEnd := PointIdx else IntEnd := FracEnd;
  IntCount := 0;
  FirstZero := 0;
  Grouping := False;
  Scale := 0;
  Percents := 0;
  for I := 0 to IntEnd - 1 do
    case Toks[I].Kind of
      '0', '#':
        begin
          Inc(IntCount);
          if (Toks[I].Kind = '0') and (FirstZero = 0) then
            FirstZero := IntCount;
        end;
      ',':
        begin
          K := I + 1;
          while (K < IntEnd) and (Toks[K].Kind <> '0') and (Toks[K].Kind <> '#') do
            Inc(K);
          if K < IntEnd then
            Grouping := True
          else
            Inc(Scale);
        end;
    end;
  FracCount := 0;
  FracMin := 0;
  for I := IntEnd + 1 to FracEnd - 1 do
    if (Toks[I].Kind = '0') or (Toks[I].Kind = '#') then
    begin
      Inc(FracCount);
      if Toks[I].Kind = '0' then
        FracMin := FracCount;
    end;
  ExpZeros := 0;
  for I := 0 to High(Toks) do
  begin
    if Toks[I].Kind = '%' then
      Inc(Percents);
    if (ExpIdx >= 0) and (I > ExpIdx) and (Toks[I].Kind = '0') then
      Inc(ExpZeros);
  end;
  if Num.Digits <> '' then
    Inc(Num.Exp, 2 * Percents - 3 * Scale);
  ExpText := '';
  if ExpIdx >= 0 then
  begin
    E := 0;
    if Num.Digits <> '' then
    begin
      E := Num.Exp - IntCount;
      Num.Exp := IntCount;
      RoundDec(Num, FracCount);
      if Num.Exp > IntCount then
      begin
        Inc(E, Num.Exp - IntCount);
        Num.Exp := IntCount;
      end;
    end;
    ExpText := IntToStrVB(System.Abs(E));
    while Length(ExpText) < ExpZeros do
      ExpText := '0' + ExpText;
    if E < 0 then
      ExpText := '-' + ExpText
    else if Toks[ExpIdx].Text[2] = '+' then
      ExpText := '+' + ExpText;
    ExpText := Toks[ExpIdx].Text[1] + ExpText;
  end
  else
    RoundDec(Num, FracCount);
  SplitDec(Num, FracCount, IntDigits, FracDigits);
  while (Length(FracDigits) > FracMin) and (FracDigits[Length(FracDigits)] = '0') do
    SetLength(FracDigits, Length(FracDigits) - 1);
  if FirstZero > 0 then
    while Length(IntDigits) < IntCount - FirstZero + 1 do
      IntDigits := '0' + IntDigits;
  if Grouping then
    IntDigits := GroupDigits(IntDigits);
  Body := '';
  DigitNo := 0;
  Extra := Length(IntDigits) - IntCount;
  for I := 0 to IntEnd - 1 do
    case Toks[I].Kind of
      '0', '#':
        begin
          Inc(DigitNo);
          if Grouping then
          begin
            if DigitNo = 1 then
              Body := Body + IntDigits;
          end
          else
          begin
            if DigitNo = 1 then
            begin
              if Extra > 0 then
                Body := Body + Copy(IntDigits, 1, Extra);
            end;
            K := Extra + DigitNo;
            if (K >= 1) and (K <= Length(IntDigits)) then
              Body := Body + IntDigits[K];
          end;
        end;
      ',': ;
      '%': Body := Body + '%';
    else
      Body := Body + Toks[I].Text;
    end;
  if IntCount = 0 then
    Body := Body + IntDigits;
  DigitNo := 0;
  for I := IntEnd to High(Toks) do
  begin
    if (ExpIdx >= 0) and (I > ExpIdx) and ((Toks[I].Kind = '0') or (Toks[I].Kind = '#')) then
      Continue;
    case Toks[I].Kind of
      '.': Body := Body + '.';
      '0', '#':
        begin
          Inc(DigitNo);
          if DigitNo <= Length(FracDigits) then
            Body := Body + FracDigits[DigitNo];
        end;
      'E': Body := Body + ExpText;
      ',': ;
      '%': Body := Body + '%';
    else
      Body := Body + Toks[I].Text;
    end;
  end;
  if Minus then
    Body := '-' + Body;
  Result := Body;
end;

function FormatNumeric(const V: Variant; const Fmt: string): string;
var
  Secs: TStringDynArray;
  Num: TDecNum;
  Sec: string;
  Minus: Boolean;
begin
  Secs := FormatSections(Fmt);
  if VType(V) = varBoolean then
    Num := DecFromInt(Ord(TVarData(V).VBoolean) * -1)
  else
    Num := NumDec(V);
  Minus := Num.Neg;
  Sec := Secs[0];
  if (Num.Digits = '') and (Length(Secs) >= 3) and (Secs[2] <> '') then
    Sec := Secs[2]
  else if Num.Neg and (Length(Secs) >= 2) and (Secs[1] <> '') then
  begin
    Sec := Secs[1];
    Minus := False;
  end;
  Num.Neg := False;
  Result := FormatDecSection(Num, Sec, Minus);
end;

// The serial of the first day of year Y's week 1.
function Week1Start(Y, FirstDayOfWeek, FirstWeekOfYear: Integer): Int64;
var
  Jan1: Int64;
  Offset: Integer;
begin
  Jan1 := DaysFromCivil(Y, 1, 1);
  Offset := (WeekdayOfSerial(Jan1) - FirstDayOfWeek + 7) mod 7;
  case FirstWeekOfYear of
    vbFirstFourDays:
      if 7 - Offset >= 4 then
        Result := Jan1 - Offset
      else
        Result := Jan1 - Offset + 7;
    vbFirstFullWeek:
      if Offset = 0 then
        Result := Jan1
      else
        Result := Jan1 - Offset + 7;
  else
    Result := Jan1 - Offset;
  end;
end;

// Week number of a day, week 1 as FirstWeekOfYear says; days before the
// year's week 1 belong to the last week of the year before.
function WeekOfYear(Serial: Int64; FirstDayOfWeek, FirstWeekOfYear: Integer): Integer;
var
  Y, M, D: Integer;
  Start: Int64;
begin
  if FirstDayOfWeek = vbUseSystemDayOfWeek then
    FirstDayOfWeek := vbSunday;
  if FirstWeekOfYear = vbUseSystem then
    FirstWeekOfYear := vbFirstJan1;
  CivilFromDays(Serial, Y, M, D);
  Start := Week1Start(Y, FirstDayOfWeek, FirstWeekOfYear);
  if Serial < Start then
    Start := Week1Start(Y - 1, FirstDayOfWeek, FirstWeekOfYear);
  Result := Integer((Serial - Start) div 7) + 1;
end;

function CheckWeekArgs(var FirstDayOfWeek, FirstWeekOfYear: Integer): Boolean;
begin
  if (FirstDayOfWeek < 0) or (FirstDayOfWeek > 7) or (FirstWeekOfYear < 0) or (FirstWeekOfYear > 3) then
    VBRaise(5);
  if FirstDayOfWeek = vbUseSystemDayOfWeek then
    FirstDayOfWeek := vbSunday;
  if FirstWeekOfYear = vbUseSystem then
    FirstWeekOfYear := vbFirstJan1;
  Result := True;
end;

// How many times the date code letter Ch repeats at Fmt[I], in either case.
function DateCodeRun(const Fmt: string; I: Integer; Ch: WideChar): Integer;
begin
  Result := 0;
  while (I + Result <= Length(Fmt)) and (LowerChar(Fmt[I + Result]) = Ch) do
    Inc(Result);
end;

// An AM/PM, AMPM or A/P code at Fmt[I]: its length, and its text for Hour.
function AmPmAt(const Fmt: string; I, Hour: Integer; out Len: Integer; out Text: string): Boolean;
var
  S: string;
begin
  Result := False;
  Len := 0;
  S := Copy(Fmt, I, 5);
  if LCase(S) = 'am/pm' then
  begin
    Len := 5;
    if Hour < 12 then Text := Copy(S, 1, 2) else Text := Copy(S, 4, 2);
    Result := True;
  end
  else if LCase(Copy(S, 1, 4)) = 'ampm' then
  begin
    Len := 4;
    if Hour < 12 then Text := 'AM' else Text := 'PM';
    Result := True;
  end
  else if LCase(Copy(S, 1, 3)) = 'a/p' then
  begin
    Len := 3;
    if Hour < 12 then Text := S[1] else Text := S[3];
    Result := True;
  end;
end;

function Hour12(Hour: Integer): Integer;
begin
  Result := Hour mod 12;
  if Result = 0 then
    Result := 12;
end;

function FormatDateVB(D: TDateTime; const Fmt: string; FirstDayOfWeek, FirstWeekOfYear: Integer): string;
var
  P: TDateParts;
  I, J, N, H: Integer;
  C, LC: WideChar;
  Twelve, AfterHour: Boolean;
  Codes, Rest: string;
begin
  CheckWeekArgs(FirstDayOfWeek, FirstWeekOfYear);
  P := SplitDate(D);
  Codes := LCase(FormatCodes(Fmt));
  Twelve := (Pos('am/pm', Codes) > 0) or (Pos('a/p', Codes) > 0) or (Pos('ampm', Codes) > 0);
  Result := '';
  AfterHour := False;
  I := 1;
  while I <= Length(Fmt) do
  begin
    C := Fmt[I];
    LC := LowerChar(C);
    if C = '"' then
    begin
      J := I + 1;
      while (J <= Length(Fmt)) and (Fmt[J] <> '"') do
        Inc(J);
      Result := Result + Copy(Fmt, I + 1, J - I - 1);
      I := J + 1;
      Continue;
    end;
    if C = '\' then
    begin
      if I < Length(Fmt) then
        Result := Result + Fmt[I + 1];
      Inc(I, 2);
      Continue;
    end;
    if (LC = 'a') and AmPmAt(Fmt, I, P.Hour, N, Rest) then
    begin
      Result := Result + Rest;
      Inc(I, N);
      Continue;
    end;
    case LC of
      'd':
        begin
          N := DateCodeRun(Fmt, I, 'd');
          case N of
            1: Result := Result + IntToStrVB(P.Day);
            2: Result := Result + Pad2(P.Day);
            3: Result := Result + Copy(DayNames[WeekdayOfSerial(P.DaySerial)], 1, 3);
            4: Result := Result + DayNames[WeekdayOfSerial(P.DaySerial)];
            5: Result := Result + ShortDateText(P);
          else
            Result := Result + FormatDateVB(D, 'dddd, mmmm d, yyyy', FirstDayOfWeek, FirstWeekOfYear);
          end;
          Inc(I, N);
          AfterHour := False;
        end;
      'm':
        begin
          N := DateCodeRun(Fmt, I, 'm');
          if AfterHour and (N <= 2) then
          begin
            if N = 1 then
              Result := Result + IntToStrVB(P.Minute)
            else
              Result := Result + Pad2(P.Minute);
          end
          else
            case N of
              1: Result := Result + IntToStrVB(P.Month);
              2: Result := Result + Pad2(P.Month);
              3: Result := Result + Copy(MonthNames[P.Month], 1, 3);
            else
              Result := Result + MonthNames[P.Month];
            end;
          Inc(I, N);
          AfterHour := False;
        end;
      'y':
        begin
          N := DateCodeRun(Fmt, I, 'y');
          if N >= 4 then
          begin
            Result := Result + IntToStrVB(P.Year);
            N := 4;
          end
          else if N >= 2 then
          begin
            Result := Result + Pad2(P.Year mod 100);
            N := 2;
          end
          else
            Result := Result + IntToStrVB(Integer(P.DaySerial - DaysFromCivil(P.Year, 1, 1)) + 1);
          Inc(I, N);
          AfterHour := False;
        end;
      'h':
        begin
          N := DateCodeRun(Fmt, I, 'h');
          if N > 2 then N := 2;
          if Twelve then H := Hour12(P.Hour) else H := P.Hour;
          if N = 1 then
            Result := Result + IntToStrVB(H)
          else
            Result := Result + Pad2(H);
          Inc(I, N);
          AfterHour := True;
        end;
      'n':
        begin
          N := DateCodeRun(Fmt, I, 'n');
          if N > 2 then N := 2;
          if N = 1 then
            Result := Result + IntToStrVB(P.Minute)
          else
            Result := Result + Pad2(P.Minute);
          Inc(I, N);
          AfterHour := False;
        end;
      's':
        begin
          N := DateCodeRun(Fmt, I, 's');
          if N > 2 then N := 2;
          if N = 1 then
            Result := Result + IntToStrVB(P.Second)
          else
            Result := Result + Pad2(P.Second);
          Inc(I, N);
          AfterHour := False;
        end;
      'w':
        begin
          N := DateCodeRun(Fmt, I, 'w');
          if N >= 2 then
          begin
            Result := Result + IntToStrVB(WeekOfYear(P.DaySerial, FirstDayOfWeek, FirstWeekOfYear));
            N := 2;
          end
          else
            Result := Result + IntToStrVB((WeekdayOfSerial(P.DaySerial) - FirstDayOfWeek + 7) mod 7 + 1);
          Inc(I, N);
          AfterHour := False;
        end;
      'q':
        begin
          Result := Result + IntToStrVB((P.Month - 1) div 3 + 1);
          Inc(I);
          AfterHour := False;
        end;
      'c':
        begin
          Result := Result + DateText(D);
          Inc(I);
          AfterHour := False;
        end;
      't':
        begin
          N := DateCodeRun(Fmt, I, 't');
          if N >= 5 then
          begin
            Result := Result + LongTimeText(P);
            N := 5;
          end
          else
            Result := Result + Copy(Fmt, I, N);
          Inc(I, N);
          AfterHour := False;
        end;
    else
      // '/', ':' are the en-US separators themselves; others are literal.
      Result := Result + C;
      Inc(I);
    end;
  end;
end;

function FormatStringVB(const S: string; const Fmt: string): string;
var
  Secs: TStringDynArray;
  Sec, Txt: string;
  I, J, N, K, Count, Extra: Integer;
  LeftToRight: Boolean;
  Toks: TFmtToks;
begin
  Secs := FormatSections(Fmt);
  Sec := Secs[0];
  if (S = '') and (Length(Secs) >= 2) then
    Sec := Secs[1];
  SetLength(Toks, 0);
  LeftToRight := False;
  Txt := S;
  I := 1;
  while I <= Length(Sec) do
  begin
    case Sec[I] of
      '"':
        begin
          J := I + 1;
          while (J <= Length(Sec)) and (Sec[J] <> '"') do
            Inc(J);
          AddTok(Toks, 'L', Copy(Sec, I + 1, J - I - 1));
          I := J;
        end;
      '\':
        begin
          Inc(I);
          if I <= Length(Sec) then
            AddTok(Toks, 'L', Sec[I]);
        end;
      '@', '&': AddTok(Toks, Sec[I], Sec[I]);
      '<': Txt := LCase(Txt);
      '>': Txt := UCase(Txt);
      '!': LeftToRight := True;
    else
      AddTok(Toks, 'L', Sec[I]);
    end;
    Inc(I);
  end;
  Count := 0;
  for I := 0 to High(Toks) do
    if Toks[I].Kind <> 'L' then
      Inc(Count);
  Result := '';
  if Count = 0 then
  begin
    for I := 0 to High(Toks) do
      Result := Result + Toks[I].Text;
    Result := Result + Txt;
    Exit;
  end;
  N := Length(Txt);
  Extra := N - Count;
  K := 0;
  for I := 0 to High(Toks) do
  begin
    if Toks[I].Kind = 'L' then
    begin
      Result := Result + Toks[I].Text;
      Continue;
    end;
    Inc(K);
    if LeftToRight then
    begin
      if K <= N then
        Result := Result + Txt[K]
      else if Toks[I].Kind = '@' then
        Result := Result + ' ';
      if (K = Count) and (Extra > 0) then
        Result := Result + Copy(Txt, Count + 1, MaxInt);
    end
    else
    begin
      if (K = 1) and (Extra > 0) then
        Result := Result + Copy(Txt, 1, Extra);
      J := Extra + K;
      if J >= 1 then
        Result := Result + Txt[J]
      else if Toks[I].Kind = '@' then
        Result := Result + ' ';
    end;
  end;
end;

function NamedDateFormat(const Name: string): string;
begin
  if Name = 'general date' then Result := 'c'
  else if Name = 'long date' then Result := 'dddddd'
  else if Name = 'medium date' then Result := 'dd-mmm-yy'
  else if Name = 'short date' then Result := 'ddddd'
  else if Name = 'long time' then Result := 'ttttt'
  else if Name = 'medium time' then Result := 'hh:nn AMPM'
  else if Name = 'short time' then Result := 'hh:nn'
  else Result := '';
end;

function Format(const Expression: Variant; const Fmt: string; FirstDayOfWeek: Integer; FirstWeekOfYear: Integer): string;
var
  T: Word;
  Name, DateFmt, S: string;
  Secs: TStringDynArray;
  D: Double;
  Dt: TDateTime;
  B: Boolean;
begin
  T := VType(Expression);
  if T = varNull then
  begin
    Secs := FormatSections(Fmt);
    if Length(Secs) >= 4 then
      Result := FormatDecSection(DecFromInt(0), Secs[3], False)
    else
      Result := '';
    Exit;
  end;
  if Fmt = '' then
  begin
    if T = varEmpty then
      Result := ''
    else
      Result := CStr(Expression);
    Exit;
  end;
  Name := LCase(Fmt);
  DateFmt := NamedDateFormat(Name);
  if (Name = 'yes/no') or (Name = 'true/false') or (Name = 'on/off') then
  begin
    if IsStrType(T) and not NumTextValue(VarStrValue(Expression), D) then
    begin
      Result := VarStrValue(Expression);
      Exit;
    end;
    B := CBool(Expression);
    if Name = 'yes/no' then
    begin
      if B then Result := 'Yes' else Result := 'No';
    end
    else if Name = 'true/false' then
    begin
      if B then Result := 'True' else Result := 'False';
    end
    else if B then
      Result := 'On'
    else
      Result := 'Off';
    Exit;
  end;
  if IsStrType(T) then
  begin
    S := VarStrValue(Expression);
    if IsStringFormat(Fmt) then
      Result := FormatStringVB(S, Fmt)
    else if NumTextValue(S, D) and (DateFmt = '') then
      Result := Format(D, Fmt, FirstDayOfWeek, FirstWeekOfYear)
    else if ParseDateText(S, Dt) and ((DateFmt <> '') or IsDateFormat(Fmt)) then
      Result := Format(VarFromDateTime(Dt), Fmt, FirstDayOfWeek, FirstWeekOfYear)
    else
      Result := S;
    Exit;
  end;
  if T = varEmpty then
  begin
    Result := Format(0, Fmt, FirstDayOfWeek, FirstWeekOfYear);
    Exit;
  end;
  if DateFmt <> '' then
    Result := FormatDateVB(CDate(Expression), DateFmt, FirstDayOfWeek, FirstWeekOfYear)
  else if Name = 'general number' then
  begin
    if (T = varBoolean) or (T = varDate) then
      Result := NumText(VarToDbl(Expression), True)
    else
      Result := NumText(Expression, True);
  end
  else if Name = 'currency' then
    Result := FormatNumeric(Expression, NamedCurrency)
  else if Name = 'fixed' then
    Result := FormatNumeric(Expression, '0.00')
  else if Name = 'standard' then
    Result := FormatNumeric(Expression, '#,##0.00')
  else if Name = 'percent' then
    Result := FormatNumeric(Expression, '0.00%')
  else if Name = 'scientific' then
    Result := FormatNumeric(Expression, '0.00E+00')
  else if IsStringFormat(Fmt) then
    Result := FormatStringVB(CStr(Expression), Fmt)
  else if IsDateFormat(Fmt) then
    Result := FormatDateVB(CDate(Expression), Fmt, FirstDayOfWeek, FirstWeekOfYear)
  else if (T = varDate) then
    Result := FormatNumeric(VarToDbl(Expression), Fmt)
  else if IsNumType(T) or (T = varBoolean) then
    Result := FormatNumeric(Expression, Fmt)
  else
  begin
    VBRaise(13);
    Result := '';
  end;
end;

function Tristate(Value, Default: Integer): Boolean;
begin
  if Value = vbUseDefault then
    Result := Default <> 0
  else
    Result := Value <> 0;
end;

// FormatNumber and its kin, with the en-US defaults.
function FormatFixed(const Expression: Variant; Digits, LeadingDigit, Parens, Group: Integer; const Prefix, Suffix: string; Multiply: Integer; DefaultParens: Integer): string;
var
  Num: TDecNum;
  IntPart, FracPart: string;
  Neg: Boolean;
begin
  if VType(Expression) = varNull then
    VBRaise(94);
  if IsStrType(VType(Expression)) then
    Num := DecFromFloat(VarToDbl(Expression), 15)
  else if (VType(Expression) = varBoolean) or (VType(Expression) = varEmpty) then
    Num := DecFromInt(System.Trunc(VarToDbl(Expression)))
  else if IsNumType(VType(Expression)) or (VType(Expression) = varDate) then
    Num := NumDec(Expression)
  else
  begin
    VBRaise(13);
    Exit;
  end;
  if Digits < -1 then
    VBRaise(5);
  if Digits = -1 then
    Digits := 2;
  if Num.Digits <> '' then
    Inc(Num.Exp, Multiply);
  Neg := Num.Neg;
  Num.Neg := False;
  RoundDec(Num, Digits);
  SplitDec(Num, Digits, IntPart, FracPart);
  if IntPart = '' then
  begin
    if Tristate(LeadingDigit, -1) or (Digits = 0) then
      IntPart := '0';
  end
  else if Tristate(Group, -1) then
    IntPart := GroupDigits(IntPart);
  Result := Prefix + IntPart;
  if Digits > 0 then
    Result := Result + '.' + FracPart;
  Result := Result + Suffix;
  if Neg then
  begin
    if Tristate(Parens, DefaultParens) then
      Result := '(' + Result + ')'
    else
      Result := '-' + Result;
  end;
end;

function FormatNumber(const Expression: Variant; NumDigitsAfterDecimal: Integer; IncludeLeadingDigit: Integer; UseParensForNegativeNumbers: Integer; GroupDigits: Integer): string;
begin
  Result := FormatFixed(Expression, NumDigitsAfterDecimal, IncludeLeadingDigit,
    UseParensForNegativeNumbers, GroupDigits, '', '', 0, 0);
end;

function FormatCurrency(const Expression: Variant; NumDigitsAfterDecimal: Integer; IncludeLeadingDigit: Integer; UseParensForNegativeNumbers: Integer; GroupDigits: Integer): string;
begin
  Result := FormatFixed(Expression, NumDigitsAfterDecimal, IncludeLeadingDigit,
    UseParensForNegativeNumbers, GroupDigits, '$', '', 0, -1);
end;

function FormatPercent(const Expression: Variant; NumDigitsAfterDecimal: Integer; IncludeLeadingDigit: Integer; UseParensForNegativeNumbers: Integer; GroupDigits: Integer): string;
begin
  Result := FormatFixed(Expression, NumDigitsAfterDecimal, IncludeLeadingDigit,
    UseParensForNegativeNumbers, GroupDigits, '', '%', 2, 0);
end;

function FormatDateTime(const Expression: Variant; NamedFormat: Integer): string;
var
  D: TDateTime;
begin
  if VType(Expression) = varNull then
    VBRaise(94);
  D := CDate(Expression);
  case NamedFormat of
    vbGeneralDate: Result := DateText(D);
    vbLongDate: Result := FormatDateVB(D, 'dddddd', vbSunday, vbFirstJan1);
    vbShortDate: Result := FormatDateVB(D, 'ddddd', vbSunday, vbFirstJan1);
    vbLongTime: Result := FormatDateVB(D, 'ttttt', vbSunday, vbFirstJan1);
    vbShortTime: Result := FormatDateVB(D, 'hh:nn', vbSunday, vbFirstJan1);
  else
    VBRaise(5);
  end;
end;

// ===========================================================================
// Math
// ===========================================================================

function Int(const Number: Double): Double;
begin
  Result := FloorF(Number);
end;

function Fix(const Number: Double): Double;
begin
  Result := System.Int(Number);
end;

// Int and Fix of a Variant keep its subtype; text becomes a Double.
function IntFix(const Number: Variant; Floor: Boolean): Variant;
var
  T: Word;
  D: Double;
  C: Currency;
  N: Int64;
begin
  T := VType(Number);
  if (T = varNull) or (T = varEmpty) then
  begin
    if T = varEmpty then Result := SmallInt(0) else Result := Null;
    Exit;
  end;
  if IsIntType(T) then
    Result := Number
  else if T = varBoolean then
    Result := SmallInt(System.Trunc(VarToDbl(Number)))
  else if T = varCurrency then
  begin
    N := PInt64(@TVarData(Number).VCurrency)^;
    if Floor then
      N := FloorDiv(N, 10000) * 10000
    else
      N := (N div 10000) * 10000;
    PInt64(@C)^ := N;
    Result := C;
  end
  else
  begin
    D := VarToDbl(Number);
    if Floor then D := FloorF(D) else D := System.Int(D);
    case T of
      varSingle: Result := VarAsType(D, varSingle);
      varDate: Result := VarFromDateTime(D);
    else
      Result := D;
    end;
  end;
end;

function Int(const Number: Variant): Variant;
begin
  Result := IntFix(Number, True);
end;

function Fix(const Number: Variant): Variant;
begin
  Result := IntFix(Number, False);
end;

function Round(const Number: Variant; NumDigitsAfterDecimal: Integer): Variant;
var
  T: Word;
  D, Scale, R: Double;
  C: Currency;
  N, Unit_, Q, Rm: Int64;
  I: Integer;
begin
  if NumDigitsAfterDecimal < 0 then
    VBRaise(5);
  T := VType(Number);
  if T = varNull then
  begin
    Result := Null;
    Exit;
  end;
  if T = varEmpty then
  begin
    Result := SmallInt(0);
    Exit;
  end;
  if IsIntType(T) then
  begin
    Result := Number;
    Exit;
  end;
  if T = varCurrency then
  begin
    if NumDigitsAfterDecimal >= 4 then
    begin
      Result := Number;
      Exit;
    end;
    N := PInt64(@TVarData(Number).VCurrency)^;
    Unit_ := 1;
    for I := 1 to 4 - NumDigitsAfterDecimal do
      Unit_ := Unit_ * 10;
    Q := N div Unit_;
    Rm := System.Abs(N mod Unit_) * 2;
    if (Rm > Unit_) or ((Rm = Unit_) and Odd(Q)) then
    begin
      if N < 0 then Dec(Q) else Inc(Q);
    end;
    PInt64(@C)^ := Q * Unit_;
    Result := C;
    Exit;
  end;
  D := VarToDbl(Number);
  if NumDigitsAfterDecimal = 0 then
    R := RoundHalfEven(D)
  else
  begin
    Scale := IntPower(10, NumDigitsAfterDecimal);
    if System.Abs(D * Scale) >= 4.5E15 then
      R := D
    else
      R := RoundHalfEven(D * Scale) / Scale;
  end;
  case T of
    varSingle: Result := VarAsType(R, varSingle);
    varDate: Result := VarFromDateTime(R);
  else
    Result := R;
  end;
end;

function Abs(Number: Integer): Integer;
begin
  if Number = Low(Integer) then
    VBRaise(6);
  Result := System.Abs(Number);
end;

function Abs(Number: Int64): Int64;
begin
  if Number = Low(Int64) then
    VBRaise(6);
  Result := System.Abs(Number);
end;

function Abs(Number: Double): Double;
begin
  Result := System.Abs(Number);
end;

function Abs(Number: Currency): Currency;
begin
  if Number < 0 then
    Result := -Number
  else
    Result := Number;
end;

function Abs(const Number: Variant): Variant;
var
  T: Word;
begin
  T := VType(Number);
  case T of
    varNull: Result := Null;
    varEmpty: Result := 0;
    varSmallint:
      if TVarData(Number).VSmallInt = -32768 then
        Result := Integer(32768)
      else
        Result := SmallInt(System.Abs(TVarData(Number).VSmallInt));
    varInteger: Result := Abs(TVarData(Number).VInteger);
    varInt64: Result := Abs(TVarData(Number).VInt64);
    varSingle: Result := VarAsType(System.Abs(TVarData(Number).VSingle), varSingle);
    varCurrency: Result := Abs(TVarData(Number).VCurrency);
    varByte, varWord, varLongWord: Result := Number;
  else
    if T = varShortInt then
      Result := SmallInt(System.Abs(TVarData(Number).VShortInt))
    else
      Result := System.Abs(VarToDbl(Number));
  end;
end;

function Sgn(const Number: Double): Integer;
begin
  if Number > 0 then
    Result := 1
  else if Number < 0 then
    Result := -1
  else
    Result := 0;
end;

function Sgn(const Number: Variant): Integer;
begin
  Result := Sgn(VarToDbl(Number));
end;

function Sqr(const Number: Double): Double;
begin
  if Number < 0 then
    VBRaise(5);
  Result := System.Sqrt(Number);
end;

function Atn(const Number: Double): Double;
begin
  Result := System.ArcTan(Number);
end;

function Sin(const Number: Double): Double;
begin
  Result := System.Sin(Number);
end;

function Cos(const Number: Double): Double;
begin
  Result := System.Cos(Number);
end;

function Tan(const Number: Double): Double;
begin
  Result := System.Sin(Number) / System.Cos(Number);
end;

function Exp(const Number: Double): Double;
begin
  if Number > 709.782712893383 then
    VBRaise(6);
  Result := System.Exp(Number);
end;

function Log(const Number: Double): Double;
begin
  if Number <= 0 then
    VBRaise(5);
  Result := System.Ln(Number);
end;

function RndNext: Single;
begin
  RndSeed := Integer((Int64(RndSeed) * $43FD43FD + $C39EC3) and $FFFFFF);
  Result := RndSeed / 16777216.0;
end;

function Rnd: Single;
begin
  Result := RndNext;
end;

function Rnd(const Number: Single): Single;
var
  Bits: Cardinal;
begin
  if Number < 0 then
  begin
    Move(Number, Bits, 4);
    RndSeed := Integer((Bits + (Bits shr 24)) and $FFFFFF);
    Result := RndNext;
  end
  else if Number = 0 then
    Result := RndSeed / 16777216.0
  else
    Result := RndNext;
end;

procedure Randomize;
begin
  Randomize(Timer);
end;

procedure Randomize(const Number: Double);
var
  Bits: UInt64;
  Hi, V: Cardinal;
begin
  Move(Number, Bits, 8);
  Hi := Cardinal(Bits shr 32);
  V := ((Hi and $FFFF) xor (Hi shr 16)) shl 8;
  RndSeed := Integer((Cardinal(RndSeed) and $FF0000FF) or (V and $FFFF00));
end;

// ===========================================================================
// Dates
// ===========================================================================

function WholeSeconds(D: TDateTime): TDateTime;
var
  Day: Int64;
  F: Double;
begin
  Day := System.Trunc(D);
  F := System.Abs(D - Day);
  Result := SecsToDate(Day * SecsPerDay + System.Trunc(F * SecsPerDay + 1E-6));
end;

function Now: TDateTime;
begin
  Result := WholeSeconds(SysUtils.Now);
end;

function Date: TDateTime;
begin
  Result := System.Int(SysUtils.Now);
end;

function Time: TDateTime;
begin
  Result := System.Frac(WholeSeconds(SysUtils.Now));
end;

function Timer: Single;
var
  N: TDateTime;
begin
  N := SysUtils.Now;
  Result := System.Frac(N) * SecsPerDay;
end;

function IntervalCode(const Interval: string): Integer;
var
  S: string;
begin
  S := LCase(Interval);
  if S = 'yyyy' then Result := 1
  else if S = 'q' then Result := 2
  else if S = 'm' then Result := 3
  else if S = 'y' then Result := 4
  else if S = 'd' then Result := 5
  else if S = 'w' then Result := 6
  else if S = 'ww' then Result := 7
  else if S = 'h' then Result := 8
  else if S = 'n' then Result := 9
  else if S = 's' then Result := 10
  else
  begin
    VBRaise(5);
    Result := 0;
  end;
end;

function AddMonths(D: TDateTime; Months: Int64): TDateTime;
var
  P: TDateParts;
  Total: Int64;
  Y, M, Dd: Integer;
begin
  P := SplitDate(D);
  Total := Int64(P.Year) * 12 + (P.Month - 1) + Months;
  if (Total < 100 * 12) or (Total > 9999 * 12 + 11) then
    VBRaise(5);
  Y := Integer(Total div 12);
  M := Integer(Total mod 12) + 1;
  Dd := P.Day;
  if Dd > DaysInMonth(Y, M) then
    Dd := DaysInMonth(Y, M);
  Result := MakeDate(Y, M, Dd, P.SecOfDay);
end;

function DateAdd(const Interval: string; Number: Double; const DateValue: Variant): TDateTime;
var
  D: TDateTime;
  N, L: Int64;
begin
  D := CDate(DateValue);
  if System.Abs(Number) > 1E12 then
    VBRaise(5);
  N := System.Trunc(Number);
  case IntervalCode(Interval) of
    1: Result := AddMonths(D, N * 12);
    2: Result := AddMonths(D, N * 3);
    3: Result := AddMonths(D, N);
  else
    begin
      L := DateToSecs(D);
      case IntervalCode(Interval) of
        4, 5, 6: Inc(L, N * SecsPerDay);
        7: Inc(L, N * 7 * SecsPerDay);
        8: Inc(L, N * 3600);
        9: Inc(L, N * 60);
        10: Inc(L, N);
      end;
      if (L < Int64(MinDateSerial) * SecsPerDay) or (L >= (Int64(MaxDateSerial) + 1) * SecsPerDay) then
        VBRaise(5);
      Result := SecsToDate(L);
    end;
  end;
end;

function DateDiff(const Interval: string; const Date1, Date2: Variant; FirstDayOfWeek: Integer; FirstWeekOfYear: Integer): Int64;
var
  P1, P2: TDateParts;
  L1, L2, Days: Int64;
  Shift: Integer;
begin
  CheckWeekArgs(FirstDayOfWeek, FirstWeekOfYear);
  P1 := SplitDate(CDate(Date1));
  P2 := SplitDate(CDate(Date2));
  L1 := P1.DaySerial * SecsPerDay + P1.SecOfDay;
  L2 := P2.DaySerial * SecsPerDay + P2.SecOfDay;
  case IntervalCode(Interval) of
    1: Result := P2.Year - P1.Year;
    2: Result := (P2.Year * 4 + (P2.Month - 1) div 3) - (P1.Year * 4 + (P1.Month - 1) div 3);
    3: Result := (P2.Year * 12 + P2.Month) - (P1.Year * 12 + P1.Month);
    4, 5: Result := P2.DaySerial - P1.DaySerial;
    6:
      begin
        Days := P2.DaySerial - P1.DaySerial;
        Result := Days div 7;
      end;
    7:
      begin
        // Weeks counted as the first days of week crossed.
        Shift := (7 + 1 - FirstDayOfWeek) mod 7;
        Result := FloorDiv(P2.DaySerial + 6 + Shift, 7) - FloorDiv(P1.DaySerial + 6 + Shift, 7);
      end;
    8: Result := FloorDiv(L2, 3600) - FloorDiv(L1, 3600);
    9: Result := FloorDiv(L2, 60) - FloorDiv(L1, 60);
  else
    Result := L2 - L1;
  end;
end;

function DatePart(const Interval: string; const DateValue: Variant; FirstDayOfWeek: Integer; FirstWeekOfYear: Integer): Integer;
var
  P: TDateParts;
begin
  CheckWeekArgs(FirstDayOfWeek, FirstWeekOfYear);
  P := SplitDate(CDate(DateValue));
  case IntervalCode(Interval) of
    1: Result := P.Year;
    2: Result := (P.Month - 1) div 3 + 1;
    3: Result := P.Month;
    4: Result := Integer(P.DaySerial - DaysFromCivil(P.Year, 1, 1)) + 1;
    5: Result := P.Day;
    6: Result := (WeekdayOfSerial(P.DaySerial) - FirstDayOfWeek + 7) mod 7 + 1;
    7: Result := WeekOfYear(P.DaySerial, FirstDayOfWeek, FirstWeekOfYear);
    8: Result := P.Hour;
    9: Result := P.Minute;
  else
    Result := P.Second;
  end;
end;

function DateSerial(Year, Month, Day: Integer): TDateTime;
var
  Total, Days: Int64;
  Y, M: Integer;
begin
  Year := WindowYear(Year);
  Total := Int64(Year) * 12 + (Month - 1);
  Y := Integer(FloorDiv(Total, 12));
  M := Integer(Total - Int64(Y) * 12) + 1;
  if (Y < -10000) or (Y > 20000) then
    VBRaise(5);
  Days := DaysFromCivil(Y, M, 1) + (Day - 1);
  if (Days < MinDateSerial) or (Days > MaxDateSerial) then
    VBRaise(5);
  Result := Days;
end;

function TimeSerial(Hour, Minute, Second: Integer): TDateTime;
var
  L: Int64;
begin
  L := Int64(Hour) * 3600 + Int64(Minute) * 60 + Second;
  if (L < Int64(MinDateSerial) * SecsPerDay) or (L >= (Int64(MaxDateSerial) + 1) * SecsPerDay) then
    VBRaise(6);
  Result := SecsToDate(L);
end;

function DateValue(const S: Variant): TDateTime;
var
  P: TDateParts;
begin
  P := SplitDate(CDate(S));
  Result := P.DaySerial;
end;

function TimeValue(const S: Variant): TDateTime;
var
  P: TDateParts;
begin
  P := SplitDate(CDate(S));
  Result := SecsToDate(P.SecOfDay);
end;

function PartsOf(const DateValue: Variant): TDateParts;
begin
  if VType(DateValue) = varNull then
    VBRaise(94);
  Result := SplitDate(CDate(DateValue));
end;

function Year(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Year;
end;

function Month(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Month;
end;

function Day(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Day;
end;

function Hour(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Hour;
end;

function Minute(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Minute;
end;

function Second(const DateValue: Variant): Integer;
begin
  Result := PartsOf(DateValue).Second;
end;

function Weekday(const DateValue: Variant; FirstDayOfWeek: Integer): Integer;
var
  FirstWeek: Integer;
begin
  FirstWeek := vbFirstJan1;
  CheckWeekArgs(FirstDayOfWeek, FirstWeek);
  Result := (WeekdayOfSerial(PartsOf(DateValue).DaySerial) - FirstDayOfWeek + 7) mod 7 + 1;
end;

function MonthName(MonthNumber: Integer; Abbreviate: Boolean): string;
begin
  if (MonthNumber < 1) or (MonthNumber > 12) then
    VBRaise(5);
  Result := MonthNames[MonthNumber];
  if Abbreviate then
    Result := Copy(Result, 1, 3);
end;

function WeekdayName(WeekdayNumber: Integer; Abbreviate: Boolean; FirstDayOfWeek: Integer): string;
var
  FirstWeek: Integer;
begin
  FirstWeek := vbFirstJan1;
  CheckWeekArgs(FirstDayOfWeek, FirstWeek);
  if (WeekdayNumber < 1) or (WeekdayNumber > 7) then
    VBRaise(5);
  Result := DayNames[(WeekdayNumber - 1 + FirstDayOfWeek - 1) mod 7 + 1];
  if Abbreviate then
    Result := Copy(Result, 1, 3);
end;

// ===========================================================================
// Arrays
// ===========================================================================

function ArrayOf(const Items: array of Variant): Variant;
var
  I: Integer;
begin
  Result := VarArrayCreate([0, High(Items)], varVariant);
  for I := 0 to High(Items) do
    Result[I] := Items[I];
end;

procedure CheckDim(const A: Variant; Dimension: Integer);
begin
  if not VarIsArray(A) then
    VBRaise(13);
  if (Dimension < 1) or (Dimension > VarArrayDimCount(A)) then
    VBRaise(9);
end;

function LBound(const A: Variant; Dimension: Integer): Integer;
begin
  CheckDim(A, Dimension);
  Result := VarArrayLowBound(A, Dimension);
end;

function UBound(const A: Variant; Dimension: Integer): Integer;
begin
  CheckDim(A, Dimension);
  Result := VarArrayHighBound(A, Dimension);
end;

procedure CheckDynDim(Dimension: Integer);
begin
  if Dimension <> 1 then
    VBRaise(9);
end;

function LBound(const A: TStringDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := 0;
end;

function UBound(const A: TStringDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := High(A);
end;

function LBound(const A: TIntegerDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := 0;
end;

function UBound(const A: TIntegerDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := High(A);
end;

function LBound(const A: TDoubleDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := 0;
end;

function UBound(const A: TDoubleDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := High(A);
end;

function LBound(const A: TByteDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := 0;
end;

function UBound(const A: TByteDynArray; Dimension: Integer): Integer;
begin
  CheckDynDim(Dimension);
  Result := High(A);
end;

procedure Erase(var A: Variant);
begin
  if not VarIsArray(A) then
    VBRaise(13);
  VarClear(A);
end;

// ===========================================================================
// Information
// ===========================================================================

function IsNumeric(const V: Variant): Boolean;
var
  T: Word;
  D: Double;
begin
  T := VType(V);
  if IsStrType(T) then
    Result := NumTextValue(VarStrValue(V), D)
  else
    Result := IsNumType(T) or (T = varBoolean) or (T = varEmpty);
end;

function IsDate(const V: Variant): Boolean;
var
  T: Word;
  D: TDateTime;
begin
  T := VType(V);
  if T = varDate then
    Result := True
  else if IsStrType(T) then
    Result := ParseDateText(VarStrValue(V), D)
  else
    Result := False;
end;

function IsEmpty(const V: Variant): Boolean;
begin
  Result := VType(V) = varEmpty;
end;

function IsNull(const V: Variant): Boolean;
begin
  Result := VType(V) = varNull;
end;

function IsObject(const V: Variant): Boolean;
begin
  Result := IsObjVar(V);
end;

function IsObject(Obj: TObject): Boolean;
begin
  Result := True;
end;

function IsArray(const V: Variant): Boolean;
begin
  Result := VarIsArray(V);
end;

function IsMissing(const V: Variant): Boolean;
begin
  Result := IsMissingVar(V);
end;

function IsError(const V: Variant): Boolean;
begin
  Result := VType(V) = varError;
end;

function VBTypeCode(T: Word): Integer;
begin
  case T of
    varEmpty: Result := vbEmpty;
    varNull: Result := vbNull;
    varSmallint, varShortInt: Result := vbInteger;
    varInteger, varWord: Result := vbLong;
    varLongWord, varInt64, varUInt64: Result := vbLongLong;
    varSingle: Result := vbSingle;
    varDouble: Result := vbDouble;
    varCurrency: Result := vbCurrency;
    varDate: Result := vbDate;
    varDispatch, varUnknown: Result := vbObject;
    varError: Result := vbError;
    varBoolean: Result := vbBoolean;
    varVariant: Result := vbVariant;
    varByte: Result := vbByte;
  else
    if IsStrType(T) then
      Result := vbString
    else if (ObjectVarType <> nil) and (T = ObjectVarType.VarType) then
      Result := vbObject
    else
      Result := vbVariant;
  end;
end;

function VarType(const V: Variant): Integer;
var
  T: Word;
begin
  T := VType(V);
  if (T and varArray) <> 0 then
    Result := vbArray + VBTypeCode(T and varTypeMask)
  else
    Result := VBTypeCode(T);
end;

function ClassTypeName(Obj: TObject): string;
begin
  if Obj = nil then
  begin
    Result := 'Nothing';
    Exit;
  end;
  Result := string(Obj.ClassName);
  // Converted classes are named T + the VB class name.
  if (Length(Result) > 1) and (Result[1] = 'T') and (Result[2] >= 'A') and (Result[2] <= 'Z') then
    Delete(Result, 1, 1);
end;

function TypeCodeName(Code: Integer): string;
begin
  case Code of
    vbEmpty: Result := 'Empty';
    vbNull: Result := 'Null';
    vbInteger: Result := 'Integer';
    vbLong: Result := 'Long';
    vbSingle: Result := 'Single';
    vbDouble: Result := 'Double';
    vbCurrency: Result := 'Currency';
    vbDate: Result := 'Date';
    vbString: Result := 'String';
    vbObject: Result := 'Object';
    vbError: Result := 'Error';
    vbBoolean: Result := 'Boolean';
    vbVariant: Result := 'Variant';
    vbDecimal: Result := 'Decimal';
    vbByte: Result := 'Byte';
    vbLongLong: Result := 'LongLong';
  else
    Result := 'Unknown';
  end;
end;

function TypeName(const V: Variant): string;
var
  T: Word;
begin
  T := VType(V);
  if (T and varArray) <> 0 then
    Result := TypeCodeName(VBTypeCode(T and varTypeMask)) + '()'
  else if T = ObjectVarType.VarType then
    Result := ClassTypeName(TObject(TVarData(V).VPointer))
  else if (T = varDispatch) or (T = varUnknown) then
  begin
    if TVarData(V).VPointer = nil then
      Result := 'Nothing'
    else if T = varDispatch then
      Result := 'Object'
    else
      Result := 'Unknown';
  end
  else
    Result := TypeCodeName(VBTypeCode(T));
end;

function TypeName(Obj: TObject): string;
begin
  Result := ClassTypeName(Obj);
end;

function IIf(Expression: Boolean; const TruePart, FalsePart: Variant): Variant;
begin
  if Expression then
    Result := TruePart
  else
    Result := FalsePart;
end;

function Choose(const Index: Double; const Choices: array of Variant): Variant;
var
  I: Int64;
begin
  I := System.Trunc(Index);
  if (I < 1) or (I > Length(Choices)) then
    Result := Null
  else
    Result := Choices[I - 1];
end;

function Switch(const ExpressionsAndValues: array of Variant): Variant;
var
  I: Integer;
begin
  if Odd(Length(ExpressionsAndValues)) then
    VBRaise(5);
  I := 0;
  while I < High(ExpressionsAndValues) do
  begin
    if CBool(ExpressionsAndValues[I]) then
    begin
      Result := ExpressionsAndValues[I + 1];
      Exit;
    end;
    Inc(I, 2);
  end;
  Result := Null;
end;

// ===========================================================================
// Interaction and the system
// ===========================================================================

function VarPtr(var V): NativeInt;
begin
  Result := NativeInt(@V);
end;

function StrPtr(const S: string): NativeInt;
begin
  Result := NativeInt(Pointer(S));
end;

function ObjPtr(Obj: TObject): NativeInt;
begin
  Result := NativeInt(Pointer(Obj));
end;

function ObjPtr(const Obj: IInterface): NativeInt;
begin
  Result := NativeInt(Pointer(Obj));
end;

function RGB(Red, Green, Blue: Integer): Integer;
begin
  if (Red < 0) or (Green < 0) or (Blue < 0) then
    VBRaise(5);
  if Red > 255 then Red := 255;
  if Green > 255 then Green := 255;
  if Blue > 255 then Blue := 255;
  Result := Red + Green * 256 + Blue * 65536;
end;

function QBColor(Color: Integer): Integer;
const
  Colors: array[0..15] of Integer = (
    $000000, $800000, $008000, $808000, $000080, $800080, $008080, $C0C0C0,
    $808080, $FF0000, $00FF00, $FFFF00, $0000FF, $FF00FF, $00FFFF, $FFFFFF);
begin
  if (Color < 0) or (Color > 15) then
    VBRaise(5);
  Result := Colors[Color];
end;

function Environ(const Name: string): string;
begin
  if Name = '' then
    VBRaise(5);
  Result := string(GetEnvironmentVariable(Name));
end;

function Environ(Number: Integer): string;
{$IFDEF MSWINDOWS}
var
  Block, P: PWideChar;
  I: Integer;
{$ENDIF}
begin
  if Number < 1 then
    VBRaise(5);
  Result := '';
  {$IFDEF FPC}
  if Number <= GetEnvironmentVariableCount then
    Result := string(GetEnvironmentString(Number));
  {$ELSE}
  {$IFDEF MSWINDOWS}
  Block := GetEnvironmentStringsW;
  try
    P := Block;
    I := 0;
    while P^ <> #0 do
    begin
      if P^ <> '=' then
      begin
        Inc(I);
        if I = Number then
        begin
          Result := P;
          Break;
        end;
      end;
      Inc(P, StrLen(P) + 1);
    end;
  finally
    FreeEnvironmentStringsW(Block);
  end;
  {$ENDIF}
  {$ENDIF}
end;

// The arguments after the program's name; those with blanks are quoted.
function Command: string;
var
  I: Integer;
  A: string;
begin
  Result := '';
  for I := 1 to ParamCount do
  begin
    A := string(ParamStr(I));
    if Pos(' ', A) > 0 then
      A := '"' + A + '"';
    if I > 1 then
      Result := Result + ' ';
    Result := Result + A;
  end;
end;

function DoEvents: Integer;
{$IFDEF MSWINDOWS}
var
  Msg: TMsg;
{$ENDIF}
begin
  {$IFDEF MSWINDOWS}
  while PeekMessage(Msg, 0, 0, 0, PM_REMOVE) do
  begin
    TranslateMessage(Msg);
    DispatchMessage(Msg);
  end;
  {$ENDIF}
  Result := 0;
end;

procedure Beep;
begin
  SysUtils.Beep;
end;

function FromUTF8(const U: UTF8String): string;
begin
  {$IFDEF FPC}
  Result := string(UTF8Decode(U));
  {$ELSE}
  Result := UTF8ToString(U);
  {$ENDIF}
end;

procedure WriteHandle(ToStdErr: Boolean; const S: string);
var
  U: UTF8String;
{$IFDEF MSWINDOWS}
  Written: DWORD;
  H: THandle;
{$ENDIF}
begin
  U := UTF8Encode(S);
  if Length(U) = 0 then
    Exit;
  {$IFDEF MSWINDOWS}
  if ToStdErr then
    H := GetStdHandle(STD_ERROR_HANDLE)
  else
    H := GetStdHandle(STD_OUTPUT_HANDLE);
  if (H <> 0) and (H <> INVALID_HANDLE_VALUE) then
    WriteFile(H, PAnsiChar(U)^, Length(U), Written, nil);
  {$ELSE}
  {$IFDEF FPC}
  if ToStdErr then
    FileWrite(StdErrorHandle, PAnsiChar(U)^, Length(U))
  else
    FileWrite(StdOutputHandle, PAnsiChar(U)^, Length(U));
  {$ELSE}
  if ToStdErr then
    System.Write(ErrOutput, S)
  else
    System.Write(Output, S);
  {$ENDIF}
  {$ENDIF}
end;

function Shell(const PathName: string; WindowStyle: Integer): Double;
{$IFDEF MSWINDOWS}
var
  SI: TStartupInfoW;
  PI: TProcessInformation;
  Cmd: string;
{$ENDIF}
{$IFDEF FPC}{$IFDEF UNIX}
var
  Pid: TPid;
  Args: array[0..3] of PAnsiChar;
  Cmd: UTF8String;
{$ENDIF}{$ENDIF}
begin
  Result := 0;
  if Trim(PathName) = '' then
    VBRaise(5);
  {$IFDEF MSWINDOWS}
  FillChar(SI, SizeOf(SI), 0);
  SI.cb := SizeOf(SI);
  SI.dwFlags := STARTF_USESHOWWINDOW;
  case WindowStyle of
    vbHide: SI.wShowWindow := SW_HIDE;
    vbNormalFocus: SI.wShowWindow := SW_SHOWNORMAL;
    vbMinimizedFocus: SI.wShowWindow := SW_SHOWMINIMIZED;
    vbMaximizedFocus: SI.wShowWindow := SW_SHOWMAXIMIZED;
    vbNormalNoFocus: SI.wShowWindow := SW_SHOWNOACTIVATE;
  else
    SI.wShowWindow := SW_SHOWMINNOACTIVE;
  end;
  Cmd := PathName;
  UniqueString(Cmd);
  if not CreateProcessW(nil, PWideChar(Cmd), nil, nil, False, 0, nil, nil, SI, PI) then
    VBRaise(53);
  CloseHandle(PI.hThread);
  CloseHandle(PI.hProcess);
  Result := PI.dwProcessId;
  {$ELSE}
  {$IFDEF FPC}{$IFDEF UNIX}
  // The command runs through /bin/sh, not waited for, as VB's Shell.
  Cmd := UTF8Encode(PathName);
  Args[0] := '/bin/sh';
  Args[1] := '-c';
  Args[2] := PAnsiChar(Cmd);
  Args[3] := nil;
  Pid := FpFork;
  if Pid = 0 then
  begin
    FpExecv('/bin/sh', PPAnsiChar(@Args[0]));
    FpExit(127);
  end;
  if Pid < 0 then
    VBRaise(5);
  Result := Pid;
  {$ELSE}
  VBRaise(5);
  {$ENDIF}{$ELSE}
  VBRaise(5);
  {$ENDIF}
  {$ENDIF}
end;

function MsgBox(const Prompt: Variant; Buttons: Integer; const Title: string): Integer;
var
  Caption, Text: string;
begin
  Caption := Title;
  if Caption = '' then
    Caption := App.Title;
  if VType(Prompt) = varNull then
    Text := 'Null'
  else
    Text := CStr(Prompt);
  {$IFDEF MSWINDOWS}
  Result := MessageBoxW(0, PWideChar(Text), PWideChar(Caption), Cardinal(Buttons) and $1FFFFF);
  {$ELSE}
  // No message box: the prompt goes to standard output and the default
  // button is the answer.
  WriteHandle(False, Text + sLineBreak);
  case Buttons and 7 of
    vbOKCancel: if (Buttons and $300) = vbDefaultButton2 then Result := vbCancel else Result := vbOK;
    vbAbortRetryIgnore:
      case Buttons and $300 of
        vbDefaultButton2: Result := vbRetry;
        vbDefaultButton3: Result := vbIgnore;
      else
        Result := vbAbort;
      end;
    vbYesNoCancel:
      case Buttons and $300 of
        vbDefaultButton2: Result := vbNo;
        vbDefaultButton3: Result := vbCancel;
      else
        Result := vbYes;
      end;
    vbYesNo: if (Buttons and $300) = vbDefaultButton2 then Result := vbNo else Result := vbYes;
    vbRetryCancel: if (Buttons and $300) = vbDefaultButton2 then Result := vbCancel else Result := vbRetry;
  else
    Result := vbOK;
  end;
  {$ENDIF}
end;

// InputBox without a GUI library: the prompt on standard output, the answer
// read from standard input; the default when there is none.
function InputBox(const Prompt: string; const Title: string; const Default: string): string;
var
  Line: UTF8String;
begin
  Result := Default;
  WriteHandle(False, Prompt + sLineBreak);
  try
    if System.Eof(System.Input) then
      Exit;
    System.ReadLn(System.Input, Line);
    Result := FromUTF8(Line);
  except
    on E: Exception do
      Result := Default;
  end;
end;

function CreateObject(const ClassName: string; const ServerName: string): Variant;
begin
  if LCase(ClassName) = 'scripting.dictionary' then
  begin
    Result := VarFromObject(Dictionary.Create);
    Exit;
  end;
  if LCase(ClassName) = 'vba.collection' then
  begin
    Result := VarFromObject(Collection.Create);
    Exit;
  end;
  {$IFDEF MSWINDOWS}
  try
    if ServerName = '' then
      Result := CreateOleObject(ClassName)
    else
      Result := CreateRemoteComObject(ServerName, ProgIDToClassID(ClassName)) as IDispatch;
  except
    on E: EOleSysError do
      raise EVBError.CreateFull(429, '', '');
  end;
  {$ELSE}
  VBRaise(429);
  {$ENDIF}
end;

function GetObject(const PathName: string; const ClassName: string): Variant;
{$IFDEF MSWINDOWS}
var
  Ctx: IBindCtx;
  Moniker: IMoniker;
  Eaten: Longint;
  Disp: IDispatch;
{$ENDIF}
begin
  {$IFDEF MSWINDOWS}
  try
    if PathName = '' then
      Result := GetActiveOleObject(ClassName)
    else
    begin
      // A file or moniker name, bound as VB does.
      OleCheck(CreateBindCtx(0, Ctx));
      OleCheck(MkParseDisplayName(Ctx, PWideChar(PathName), Eaten, Moniker));
      OleCheck(Moniker.BindToObject(Ctx, nil, IDispatch, Disp));
      Result := Disp;
    end;
  except
    on E: EOleSysError do
      if PathName = '' then
        raise EVBError.CreateFull(429, '', '')
      else
        raise EVBError.CreateFull(432, '', '');
  end;
  {$ELSE}
  VBRaise(429);
  Result := Null;
  {$ENDIF}
end;

function CallByName(const Obj: Variant; const ProcName: string; CallType: Integer; const Args: array of Variant): Variant;
{$IFDEF MSWINDOWS}
var
  Disp: IDispatch;
  Name: WideString;
  NamePtr: PWideChar;
  Id, PutId, I, N: Integer;
  Values: array of OleVariant;
  Params: TDispParams;
  Flags: Word;
  Answer: OleVariant;
  Status: HResult;
{$ENDIF}
begin
  {$IFDEF MSWINDOWS}
  if (TVarData(Obj).VType and varTypeMask) <> varDispatch then
    VBRaise(438);
  Disp := IDispatch(TVarData(Obj).VDispatch);
  if Disp = nil then
    VBRaise(91);
  Name := WideString(ProcName);
  NamePtr := PWideChar(Name);
  if Disp.GetIDsOfNames(GUID_NULL, @NamePtr, 1, LOCALE_USER_DEFAULT, @Id) <> S_OK then
    VBRaise(438);
  // IDispatch takes the arguments last first.
  N := Length(Args);
  SetLength(Values, N);
  for I := 0 to N - 1 do
    Values[N - 1 - I] := Args[I];
  FillChar(Params, SizeOf(Params), 0);
  if N > 0 then
    Params.rgvarg := @Values[0];
  Params.cArgs := N;
  // vbGet is 2 (the name is the Get statement's here), vbLet 4, vbSet 8.
  case CallType of
    2: Flags := DISPATCH_PROPERTYGET;
    4, 8:
      begin
        if CallType = 4 then
          Flags := DISPATCH_PROPERTYPUT
        else
          Flags := DISPATCH_PROPERTYPUTREF;
        PutId := DISPID_PROPERTYPUT;
        Params.rgdispidNamedArgs := @PutId;
        Params.cNamedArgs := 1;
      end;
  else
    Flags := DISPATCH_METHOD or DISPATCH_PROPERTYGET;
  end;
  Status := Disp.Invoke(Id, GUID_NULL, LOCALE_USER_DEFAULT, Flags, Params, @Answer, nil, nil);
  if Status <> S_OK then
    VBRaise(438);
  Result := Answer;
  {$ELSE}
  VBRaise(438);
  Result := Null;
  {$ENDIF}
end;

// ---------------------------------------------------------------------------
// Settings: the registry key VB uses on Windows; elsewhere an INI-like file
// per application under $XDG_CONFIG_HOME (or ~/.config)/vb-settings.
// ---------------------------------------------------------------------------

// The settings file: "[Section]" lines, each followed by its "Key=Value"
// lines. Windows keeps settings in the registry instead.
function SettingsFile(const AppName: string): string;
var
  Dir: string;
begin
  Dir := string(GetEnvironmentVariable('XDG_CONFIG_HOME'));
  if Dir = '' then
    Dir := string(GetEnvironmentVariable('HOME')) + '/.config';
  Result := Dir + '/vb-settings/' + AppName + '.ini';
end;

function ReadFileText(const Path: string; out Text: string): Boolean;
var
  H: THandle;
  Size: Int64;
  U: UTF8String;
begin
  Text := '';
  Result := False;
  H := FileOpen(Path, fmOpenRead or fmShareDenyNone);
  if H = THandle(-1) then
    Exit;
  try
    Size := FileSeek(H, Int64(0), 2);
    FileSeek(H, Int64(0), 0);
    SetLength(U, Size);
    if Size > 0 then
      FileRead(H, PAnsiChar(U)^, Size);
    Text := FromUTF8(U);
    Result := True;
  finally
    FileClose(H);
  end;
end;

function LoadSettings(const AppName: string): TSettingLines;
var
  Text, Line, Section: string;
  Lines: TStringDynArray;
  I, P, N: Integer;
begin
  Result := nil;
  if not ReadFileText(SettingsFile(AppName), Text) then
    Exit;
  Lines := Split(Replace(Text, #13, ''), #10);
  Section := '';
  N := 0;
  for I := 0 to High(Lines) do
  begin
    Line := Lines[I];
    if (Line <> '') and (Line[1] = '[') and (Line[Length(Line)] = ']') then
      Section := Copy(Line, 2, Length(Line) - 2)
    else
    begin
      P := Pos('=', Line);
      if P > 0 then
      begin
        SetLength(Result, N + 1);
        Result[N].Section := Section;
        Result[N].Key := Copy(Line, 1, P - 1);
        Result[N].Value := Copy(Line, P + 1, MaxInt);
        Inc(N);
      end;
    end;
  end;
end;

procedure StoreSettings(const AppName: string; const Lines: TSettingLines);
var
  Path, Text, Section: string;
  I, J: Integer;
  Done: array of Boolean;
  U: UTF8String;
  H: THandle;
begin
  Path := SettingsFile(AppName);
  ForceDirectories(ExtractFileDir(Path));
  Text := '';
  SetLength(Done, Length(Lines));
  // Lines of a section together, sections in first-seen order.
  for I := 0 to High(Lines) do
    if not Done[I] then
    begin
      Section := Lines[I].Section;
      Text := Text + '[' + Section + ']' + sLineBreak;
      for J := I to High(Lines) do
        if not Done[J] and (FoldText(Lines[J].Section) = FoldText(Section)) then
        begin
          Text := Text + Lines[J].Key + '=' + Lines[J].Value + sLineBreak;
          Done[J] := True;
        end;
    end;
  U := UTF8Encode(Text);
  H := FileCreate(Path);
  if H = THandle(-1) then
    VBRaise(75);
  try
    if Length(U) > 0 then
      FileWrite(H, PAnsiChar(U)^, Length(U));
  finally
    FileClose(H);
  end;
end;

function SameSetting(const L: TSettingLine; const Section, Key: string): Boolean;
begin
  Result := (FoldText(L.Section) = FoldText(Section)) and
    ((Key = '') or (FoldText(L.Key) = FoldText(Key)));
end;

function GetSetting(const AppName, Section, Key: string; const Default: string): string;
{$IFDEF MSWINDOWS}
var
  R: TRegistry;
begin
  Result := Default;
  R := TRegistry.Create(KEY_READ);
  try
    R.RootKey := HKEY_CURRENT_USER;
    if R.OpenKeyReadOnly(SettingsRoot + AppName + '\' + Section) and R.ValueExists(Key) then
      Result := R.ReadString(Key);
  finally
    R.Free;
  end;
end;
{$ELSE}
var
  Lines: TSettingLines;
  I: Integer;
begin
  Result := Default;
  Lines := LoadSettings(AppName);
  for I := 0 to High(Lines) do
    if SameSetting(Lines[I], Section, Key) then
    begin
      Result := Lines[I].Value;
      Exit;
    end;
end;
{$ENDIF}

procedure SaveSetting(const AppName, Section, Key, Setting: string);
{$IFDEF MSWINDOWS}
var
  R: TRegistry;
begin
  R := TRegistry.Create;
  try
    R.RootKey := HKEY_CURRENT_USER;
    if not R.OpenKey(SettingsRoot + AppName + '\' + Section, True) then
      VBRaise(335);
    R.WriteString(Key, Setting);
  finally
    R.Free;
  end;
end;
{$ELSE}
var
  Lines: TSettingLines;
  I, N: Integer;
begin
  if (AppName = '') or (Section = '') or (Key = '') then
    VBRaise(5);
  Lines := LoadSettings(AppName);
  for I := 0 to High(Lines) do
    if SameSetting(Lines[I], Section, Key) then
    begin
      Lines[I].Value := Setting;
      StoreSettings(AppName, Lines);
      Exit;
    end;
  N := Length(Lines);
  SetLength(Lines, N + 1);
  Lines[N].Section := Section;
  Lines[N].Key := Key;
  Lines[N].Value := Setting;
  StoreSettings(AppName, Lines);
end;
{$ENDIF}

procedure DeleteSetting(const AppName: string; const Section: string; const Key: string);
{$IFDEF MSWINDOWS}
var
  R: TRegistry;
begin
  R := TRegistry.Create;
  try
    R.RootKey := HKEY_CURRENT_USER;
    if Key <> '' then
    begin
      if not R.OpenKey(SettingsRoot + AppName + '\' + Section, False) or not R.DeleteValue(Key) then
        VBRaise(5);
    end
    else if Section <> '' then
    begin
      if not R.DeleteKey(SettingsRoot + AppName + '\' + Section) then
        VBRaise(5);
    end
    else if not R.DeleteKey(SettingsRoot + AppName) then
      VBRaise(5);
  finally
    R.Free;
  end;
end;
{$ELSE}
var
  Lines, Kept: TSettingLines;
  I, N: Integer;
begin
  Lines := LoadSettings(AppName);
  SetLength(Kept, 0);
  N := 0;
  for I := 0 to High(Lines) do
    if (Section <> '') and not SameSetting(Lines[I], Section, Key) then
    begin
      SetLength(Kept, N + 1);
      Kept[N] := Lines[I];
      Inc(N);
    end;
  if N = Length(Lines) then
    VBRaise(5);
  StoreSettings(AppName, Kept);
end;
{$ENDIF}

function GetAllSettings(const AppName, Section: string): Variant;
{$IFDEF MSWINDOWS}
var
  R: TRegistry;
  Names: TStringList;
  I: Integer;
begin
  Result := Empty;
  R := TRegistry.Create(KEY_READ);
  Names := TStringList.Create;
  try
    R.RootKey := HKEY_CURRENT_USER;
    if not R.OpenKeyReadOnly(SettingsRoot + AppName + '\' + Section) then
      Exit;
    R.GetValueNames(Names);
    if Names.Count = 0 then
      Exit;
    Result := VarArrayCreate([0, Names.Count - 1, 0, 1], varVariant);
    for I := 0 to Names.Count - 1 do
    begin
      Result[I, 0] := Names[I];
      Result[I, 1] := R.ReadString(Names[I]);
    end;
  finally
    Names.Free;
    R.Free;
  end;
end;
{$ELSE}
var
  Lines: TSettingLines;
  I, N: Integer;
begin
  Result := Empty;
  Lines := LoadSettings(AppName);
  N := 0;
  for I := 0 to High(Lines) do
    if SameSetting(Lines[I], Section, '') then
      Inc(N);
  if N = 0 then
    Exit;
  Result := VarArrayCreate([0, N - 1, 0, 1], varVariant);
  N := 0;
  for I := 0 to High(Lines) do
    if SameSetting(Lines[I], Section, '') then
    begin
      Result[N, 0] := Lines[I].Key;
      Result[N, 1] := Lines[I].Value;
      Inc(N);
    end;
end;
{$ENDIF}

// ===========================================================================
// Err, App, Debug
// ===========================================================================

function Err: TErrObject;
begin
  if TheErr = nil then
    TheErr := TErrObject.Create;
  Result := TheErr;
end;

function App: TVBApp;
begin
  if TheApp = nil then
    TheApp := TVBApp.Create;
  Result := TheApp;
end;

function Debug: TVBDebug;
begin
  if TheDebug = nil then
    TheDebug := TVBDebug.Create;
  Result := TheDebug;
end;

procedure TErrObject.&Raise(Number: Integer; const Source: string; const Description: string; const HelpFile: string; HelpContext: Integer);
var
  E: EVBError;
begin
  if Number = 0 then
    VBRaise(5);
  E := EVBError.CreateFull(Number, Source, Description, HelpFile, HelpContext);
  FNumber := E.Number;
  FSource := E.Source;
  FDescription := E.Description;
  FHelpFile := HelpFile;
  FHelpContext := HelpContext;
  raise E;
end;

procedure TErrObject.Clear;
begin
  FNumber := 0;
  FDescription := '';
  FSource := '';
  FHelpFile := '';
  FHelpContext := 0;
end;

// The VB error that an exception of the RTL stands for.
function ExceptionNumber(E: Exception): Integer;
begin
  if E is EVBError then
    Result := EVBError(E).Number
  else if (E is EDivByZero) or (E is EZeroDivide) then
    Result := 11
  else if (E is EIntOverflow) or (E is EOverflow) or (E is EVariantOverflowError) then
    Result := 6
  // An invalid floating-point operation: 0/0 or a value beyond a type, which
  // VB reports as an overflow.
  else if E is EInvalidOp then
    Result := 6
  else if (E is ERangeError) or (E is EVariantBadIndexError) then
    Result := 9
  else if E is EVariantInvalidNullOpError then
    Result := 94
  else if (E is EConvertError) or (E is EVariantTypeCastError) or (E is EInvalidCast) then
    Result := 13
  else if E is EAccessViolation then
    Result := 91
  else if E is EOutOfMemory then
    Result := 7
  else if E is EStackOverflow then
    Result := 28
  else if E is EInOutError then
    case EInOutError(E).ErrorCode of
      2: Result := 53;
      3: Result := 76;
      4: Result := 67;
      5: Result := 75;
      6, 102, 103: Result := 52;
      15: Result := 68;
      32, 33: Result := 70;
      80, 183: Result := 58;
      100: Result := 62;
      101, 112: Result := 61;
      104, 105: Result := 54;
      106: Result := 13;
    else
      Result := 57;
    end
  {$IFDEF MSWINDOWS}
  else if E is EOleException then
  begin
    if (EOleException(E).ErrorCode and Integer($FFFF0000)) = ScodeVBBase then
      Result := EOleException(E).ErrorCode and $FFFF
    else
      Result := EOleException(E).ErrorCode;
  end
  {$ENDIF}
  else if E is EVariantError then
    Result := 13
  else
    Result := 5;
end;

procedure TErrObject.Capture(E: Exception);
begin
  FNumber := ExceptionNumber(E);
  if E is EVBError then
  begin
    FDescription := EVBError(E).Description;
    FSource := EVBError(E).Source;
    FHelpFile := EVBError(E).HelpFile;
    FHelpContext := EVBError(E).HelpContext;
  end
  {$IFDEF MSWINDOWS}
  else if E is EOleException then
  begin
    // A COM object's error: its own text and source, as VB reports them.
    FDescription := string(E.Message);
    FSource := string(EOleException(E).Source);
    FHelpFile := string(EOleException(E).HelpFile);
    FHelpContext := EOleException(E).HelpContext;
  end
  {$ENDIF}
  else
  begin
    // The standard message where the exception maps to a VB error; the
    // exception's own text for the rest.
    if FNumber = 5 then
      FDescription := string(E.Message)
    else
      FDescription := StdMessage(FNumber);
    FSource := DefaultSource;
    FHelpFile := '';
    FHelpContext := 0;
  end;
end;

procedure ErrCapture(E: Exception);
begin
  Err.Capture(E);
end;

procedure ErrCapture;
begin
  if ExceptObject is Exception then
    Err.Capture(Exception(ExceptObject))
  else
  begin
    // Not an Exception: VB knows no such error; report it as error 5.
    Err.Clear;
    Err.Number := 5;
    Err.Description := StdMessage(5);
  end;
end;

constructor TVBApp.Create;
begin
  inherited Create;
  FTitle := GetEXEName;
  FTaskVisible := True;
end;

function TVBApp.GetPath: string;
begin
  Result := ExcludeTrailingPathDelimiter(ExtractFileDir(string(ParamStr(0))));
end;

function TVBApp.GetEXEName: string;
begin
  Result := ChangeFileExt(ExtractFileName(string(ParamStr(0))), '');
end;

function TVBApp.GetHInstance: NativeInt;
begin
  {$IFDEF MSWINDOWS}
  Result := NativeInt(GetModuleHandle(nil));
  {$ELSE}
  Result := 0;
  {$ENDIF}
end;

function TVBApp.GetPrevInstance: Boolean;
begin
  Result := False;
end;

constructor TVBDebug.Create;
begin
  inherited Create;
  FColumn := 1;
end;

procedure TVBDebug.Emit(const Text: string);
var
  P: Integer;
  Line, Rest: string;
begin
  Rest := FPending + Text;
  FPending := '';
  P := Pos(#13#10, Rest);
  while P > 0 do
  begin
    Line := Copy(Rest, 1, P - 1);
    Rest := Copy(Rest, P + 2, MaxInt);
    if Assigned(FOnOutput) then
      FOnOutput(Line)
    else
    begin
      {$IFDEF MSWINDOWS}
      OutputDebugStringW(PWideChar(Line + #13#10));
      {$ENDIF}
      WriteHandle(True, Line + sLineBreak);
    end;
    P := Pos(#13#10, Rest);
  end;
  FPending := Rest;
end;

procedure TVBDebug.Print;
begin
  Print([], '');
end;

procedure TVBDebug.Print(const Items: array of Variant);
begin
  Print(Items, '');
end;

procedure TVBDebug.Print(const Items: array of Variant; const Separators: string);
begin
  Emit(VBPrintText(Items, Separators, FColumn));
end;

procedure TVBDebug.Assert(Condition: Boolean);
begin
  if not Condition then
  begin
    if FPending <> '' then
      Emit(#13#10);
    FColumn := 1;
    Emit('Assertion failed' + #13#10);
  end;
end;

procedure TVBDebug.Flush;
begin
  if FPending <> '' then
    Emit(#13#10);
  FColumn := 1;
end;

// ===========================================================================
// Files by number
// ===========================================================================

function TVBFile.ReadByte(out B: Byte): Boolean;
begin
  Result := PeekByte(B);
  if Result then
  begin
    Inc(BufPos);
    Pos := BufStart + BufPos;
  end;
end;

function TVBFile.PeekByte(out B: Byte): Boolean;
begin
  B := 0;
  if BufPos >= BufLen then
  begin
    BufStart := BufStart + BufLen;
    BufPos := 0;
    if Length(Buf) = 0 then
      SetLength(Buf, 65536);
    FileSeek(Handle, BufStart, 0);
    BufLen := FileRead(Handle, Buf[0], Length(Buf));
    if BufLen < 0 then
      BufLen := 0;
  end;
  Result := BufPos < BufLen;
  if Result then
    B := Buf[BufPos];
end;

function TVBFile.AtEnd: Boolean;
var
  B: Byte;
begin
  Result := not PeekByte(B);
end;

function TVBFile.Size: Int64;
begin
  Result := FileSeek(Handle, Int64(0), 2);
  if Result < 0 then
    Result := 0;
end;

procedure TVBFile.SeekTo(NewPos: Int64);
begin
  Pos := NewPos;
  BufStart := NewPos;
  BufLen := 0;
  BufPos := 0;
end;

procedure TVBFile.WriteBytes(const B: array of Byte; Count: Integer);
begin
  if Count <= 0 then
    Exit;
  if FileSeek(Handle, Pos, 0) < 0 then
    VBRaise(57);
  if FileWrite(Handle, B[0], Count) <> Count then
    VBRaise(61);
  Inc(Pos, Count);
  BufLen := 0;
  BufPos := 0;
  BufStart := Pos;
end;

procedure TVBFile.WriteText(const S: string);
var
  B: TBytes;
begin
  B := StrToAnsiBytes(S);
  WriteBytes(B, Length(B));
end;

function TVBFile.ReadBytesAt(var Dest; Count: Integer): Integer;
begin
  Result := 0;
  if Count <= 0 then
    Exit;
  FillChar(Dest, Count, 0);
  if FileSeek(Handle, Pos, 0) < 0 then
    VBRaise(57);
  Result := FileRead(Handle, Dest, Count);
  if Result < 0 then
    Result := 0;
  Inc(Pos, Count);
end;

procedure CheckNumber(FileNumber: Integer);
begin
  if (FileNumber < 1) or (FileNumber > MaxFileNumber) then
    VBRaise(52);
end;

function FileOf(FileNumber: Integer): TVBFile;
begin
  CheckNumber(FileNumber);
  Result := Files[FileNumber];
  if Result = nil then
    VBRaise(52);
end;

function FileFor(FileNumber: Integer; Modes: Integer): TVBFile;
begin
  Result := FileOf(FileNumber);
  if (Result.Mode and Modes) = 0 then
    VBRaise(54);
end;

function SamePath(const A, B: string): Boolean;
begin
  {$IFDEF MSWINDOWS}
  Result := FoldText(A) = FoldText(B);
  {$ELSE}
  Result := A = B;
  {$ENDIF}
end;

procedure VBOpen(FileNumber: Integer; const PathName: string; Mode: Integer; Access: Integer; Lock: Integer; RecLength: Integer);
var
  F: TVBFile;
  Full, DirName: string;
  H: THandle;
  I, OpenMode: Integer;
begin
  CheckNumber(FileNumber);
  if Files[FileNumber] <> nil then
    VBRaise(55);
  if (Mode <> omInput) and (Mode <> omOutput) and (Mode <> omAppend) and
     (Mode <> omBinary) and (Mode <> omRandom) then
    VBRaise(5);
  if (Access < oaDefault) or (Access > oaReadWrite) or (Lock < olDefault) or (Lock > olLockReadWrite) then
    VBRaise(5);
  if PathName = '' then
    VBRaise(75);
  if RecLength = 0 then
    VBRaise(5);
  Full := ExpandFileName(PathName);
  // The same file twice: only when neither opening writes sequentially.
  for I := 1 to MaxFileNumber do
    if (Files[I] <> nil) and SamePath(Files[I].Path, Full) then
      if (Mode and (omOutput or omAppend)) <> 0 then
        VBRaise(55)
      else if (Files[I].Mode and (omOutput or omAppend)) <> 0 then
        VBRaise(55);
  if DirectoryExists(Full) then
    VBRaise(75);
  DirName := ExtractFileDir(Full);
  if (DirName <> '') and not DirectoryExists(DirName) then
    VBRaise(76);
  H := THandle(-1);
  case Mode of
    omInput:
      begin
        if not FileExists(Full) then
          VBRaise(53);
        H := FileOpen(Full, fmOpenRead or fmShareDenyNone);
      end;
    omOutput:
      H := FileCreate(Full);
    omAppend, omBinary, omRandom:
      begin
        if Access = oaRead then
          OpenMode := fmOpenRead
        else if Access = oaWrite then
          OpenMode := fmOpenWrite
        else
          OpenMode := fmOpenReadWrite;
        if FileExists(Full) then
        begin
          H := FileOpen(Full, OpenMode or fmShareDenyNone);
          if (H = THandle(-1)) and (Access = oaDefault) and (Mode <> omAppend) then
            H := FileOpen(Full, fmOpenRead or fmShareDenyNone);
        end
        else if Access = oaRead then
          VBRaise(53)
        else
        begin
          H := FileCreate(Full);
          if H <> THandle(-1) then
          begin
            FileClose(H);
            H := FileOpen(Full, OpenMode or fmShareDenyNone);
          end;
        end;
      end;
  end;
  if H = THandle(-1) then
    VBRaise(75);
  F := TVBFile.Create;
  F.Handle := H;
  F.Path := Full;
  F.Mode := Mode;
  F.Column := 1;
  if RecLength < 0 then
    F.RecLen := 128
  else
    F.RecLen := RecLength;
  if Mode = omAppend then
    F.Pos := F.Size
  else
    F.Pos := 0;
  F.BufStart := F.Pos;
  Files[FileNumber] := F;
end;

procedure VBClose(FileNumber: Integer);
begin
  CheckNumber(FileNumber);
  if Files[FileNumber] <> nil then
  begin
    FileClose(Files[FileNumber].Handle);
    FreeAndNil(Files[FileNumber]);
  end;
end;

procedure VBClose;
var
  I: Integer;
begin
  for I := 1 to MaxFileNumber do
    if Files[I] <> nil then
      VBClose(I);
end;

procedure VBClose(const FileNumbers: array of Integer);
var
  I: Integer;
begin
  for I := 0 to High(FileNumbers) do
    VBClose(FileNumbers[I]);
end;

procedure VBReset;
begin
  VBClose;
end;

function FreeFile(RangeNumber: Integer): Integer;
var
  I, Lo, Hi: Integer;
begin
  if RangeNumber = 0 then
  begin
    Lo := 1;
    Hi := 255;
  end
  else if RangeNumber = 1 then
  begin
    Lo := 256;
    Hi := 511;
  end
  else
  begin
    VBRaise(5);
    Lo := 0;
    Hi := -1;
  end;
  for I := Lo to Hi do
    if Files[I] = nil then
    begin
      Result := I;
      Exit;
    end;
  VBRaise(67);
  Result := 0;
end;

procedure VBPrint(FileNumber: Integer);
begin
  VBPrint(FileNumber, [], '');
end;

procedure VBPrint(FileNumber: Integer; const Items: array of Variant);
begin
  VBPrint(FileNumber, Items, '');
end;

procedure VBPrint(FileNumber: Integer; const Items: array of Variant; const Separators: string);
var
  F: TVBFile;
begin
  F := FileFor(FileNumber, omOutput or omAppend);
  F.WriteText(VBPrintText(Items, Separators, F.Column));
end;

procedure VBWrite(FileNumber: Integer);
begin
  VBWrite(FileNumber, [], '');
end;

procedure VBWrite(FileNumber: Integer; const Items: array of Variant);
begin
  VBWrite(FileNumber, Items, '');
end;

procedure VBWrite(FileNumber: Integer; const Items: array of Variant; const Separators: string);
var
  F: TVBFile;
  S: string;
  I: Integer;
  Last: WideChar;
begin
  F := FileFor(FileNumber, omOutput or omAppend);
  S := '';
  for I := 0 to High(Items) do
  begin
    if I > 0 then
      S := S + ',';
    S := S + WriteItemText(Items[I]);
  end;
  Last := ' ';
  if (Length(Items) > 0) and (Length(Separators) >= Length(Items)) then
    Last := Separators[Length(Items)];
  if (Last = ',') or (Last = ';') then
  begin
    S := S + ',';
    Inc(F.Column, Length(S));
  end
  else
  begin
    S := S + #13#10;
    F.Column := 1;
  end;
  F.WriteText(S);
end;

// Adds X to the first N bytes of Bytes, growing it as needed.
procedure AddFieldByte(var Bytes: TBytes; var N: Integer; X: Byte);
begin
  if N >= Length(Bytes) then
    SetLength(Bytes, 2 * N + 16);
  Bytes[N] := X;
  Inc(N);
end;

// After a field of Input #: drop up to the comma or the line end, and that too.
procedure SkipFieldDelimiter(F: TVBFile);
var
  C: Byte;
begin
  while F.PeekByte(C) do
  begin
    if C = Ord(',') then
    begin
      F.ReadByte(C);
      Exit;
    end;
    if C = 13 then
    begin
      F.ReadByte(C);
      if F.PeekByte(C) and (C = 10) then
        F.ReadByte(C);
      Exit;
    end;
    if C = 10 then
    begin
      F.ReadByte(C);
      Exit;
    end;
    F.ReadByte(C);
  end;
end;

// One field of Input #: Kind is 'q' (quoted), 'h' (#...#) or 'p' (plain).
procedure ReadField(F: TVBFile; out Text: string; out Kind: WideChar);
var
  B: Byte;
  Bytes: TBytes;
  N: Integer;
  Close: Byte;
begin
  N := 0;
  SetLength(Bytes, 0);
  while F.PeekByte(B) and ((B = Ord(' ')) or (B = 9)) do
    F.ReadByte(B);
  if not F.PeekByte(B) then
    VBRaise(62);
  if (B = Ord('"')) or (B = Ord('#')) then
  begin
    Close := B;
    if B = Ord('"') then Kind := 'q' else Kind := 'h';
    F.ReadByte(B);
    while F.ReadByte(B) and (B <> Close) do
      AddFieldByte(Bytes, N, B);
    SkipFieldDelimiter(F);
  end
  else
  begin
    Kind := 'p';
    while F.PeekByte(B) and (B <> Ord(',')) and (B <> 13) and (B <> 10) do
    begin
      F.ReadByte(B);
      AddFieldByte(Bytes, N, B);
    end;
    while (N > 0) and ((Bytes[N - 1] = Ord(' ')) or (Bytes[N - 1] = 9)) do
      Dec(N);
    SkipFieldDelimiter(F);
  end;
  Text := AnsiBytesToStr(Bytes, N);
end;

function InputField(FileNumber: Integer; out Kind: WideChar): string;
begin
  ReadField(FileFor(FileNumber, omInput), Result, Kind);
end;

function FieldNumber(const Text: string; Kind: WideChar): Double;
begin
  if Kind = 'h' then
  begin
    if LCase(Text) = 'true' then
      Result := -1
    else
      Result := 0;
  end
  else
    Result := Val(Text);
end;

procedure VBInput(FileNumber: Integer; var Value: Variant);
var
  Kind: WideChar;
  Text, U: string;
  D: Double;
  Dt: TDateTime;
begin
  Text := InputField(FileNumber, Kind);
  if Kind = 'q' then
    Value := Text
  else if Kind = 'h' then
  begin
    U := UCase(Text);
    if U = 'TRUE' then
      Value := True
    else if U = 'FALSE' then
      Value := False
    else if U = 'NULL' then
      Value := Null
    else if Copy(U, 1, 6) = 'ERROR ' then
      Value := CVErr(CLng(Copy(Text, 7, MaxInt)))
    else if ParseDateText(Text, Dt) then
      Value := VarFromDateTime(Dt)
    else
      Value := Text;
  end
  else if Text = '' then
    Value := Empty
  else if NumTextValue(Text, D) then
  begin
    if (System.Frac(D) = 0) and (System.Abs(D) <= 32767) then
      Value := SmallInt(System.Trunc(D))
    else if (System.Frac(D) = 0) and (System.Abs(D) <= 2147483647) then
      Value := Integer(System.Trunc(D))
    else
      Value := D;
  end
  else
    Value := Text;
end;

procedure VBInput(FileNumber: Integer; var Value: string);
var
  Kind: WideChar;
begin
  Value := InputField(FileNumber, Kind);
end;

function InputNumber(FileNumber: Integer): Double;
var
  Kind: WideChar;
  Text: string;
begin
  Text := InputField(FileNumber, Kind);
  Result := FieldNumber(Text, Kind);
end;

procedure VBInput(FileNumber: Integer; var Value: Byte);
begin
  Value := CByte(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: SmallInt);
begin
  Value := CInt(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: Integer);
begin
  Value := CLng(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: Int64);
begin
  Value := CLngLng(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: Single);
begin
  Value := CSng(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: Double);
begin
  Value := InputNumber(FileNumber);
end;

procedure VBInput(FileNumber: Integer; var Value: Currency);
begin
  Value := CCur(InputNumber(FileNumber));
end;

procedure VBInput(FileNumber: Integer; var Value: Boolean);
var
  Kind: WideChar;
  Text: string;
begin
  Text := InputField(FileNumber, Kind);
  if (Kind = 'h') or (LCase(Text) = 'true') or (LCase(Text) = 'false') then
    Value := LCase(Text) = 'true'
  else
    Value := Val(Text) <> 0;
end;

procedure VBInput(FileNumber: Integer; var Value: TDateTime);
var
  Kind: WideChar;
  Text: string;
begin
  Text := InputField(FileNumber, Kind);
  if not ParseDateText(Text, Value) then
    VBRaise(13);
end;

procedure VBLineInput(FileNumber: Integer; var Value: string);
var
  F: TVBFile;
  B: Byte;
  Bytes: TBytes;
  N: Integer;
begin
  F := FileFor(FileNumber, omInput);
  if F.AtEnd then
    VBRaise(62);
  N := 0;
  SetLength(Bytes, 256);
  while F.ReadByte(B) do
  begin
    if B = 10 then
      Break;
    if B = 13 then
    begin
      if F.PeekByte(B) and (B = 10) then
        F.ReadByte(B);
      Break;
    end;
    if N >= Length(Bytes) then
      SetLength(Bytes, 2 * N);
    Bytes[N] := B;
    Inc(N);
  end;
  Value := AnsiBytesToStr(Bytes, N);
end;

procedure VBLineInput(FileNumber: Integer; var Value: Variant);
var
  S: string;
begin
  VBLineInput(FileNumber, S);
  Value := S;
end;

function VBInputStr(CharCount, FileNumber: Integer): string;
var
  F: TVBFile;
  Bytes: TBytes;
  I: Integer;
begin
  if CharCount < 0 then
    VBRaise(5);
  F := FileFor(FileNumber, omInput or omBinary);
  SetLength(Bytes, CharCount);
  if F.Mode = omBinary then
  begin
    if F.ReadBytesAt(Bytes[0], CharCount) < CharCount then
      VBRaise(62);
  end
  else
    for I := 0 to CharCount - 1 do
      if not F.ReadByte(Bytes[I]) then
        VBRaise(62);
  Result := AnsiBytesToStr(Bytes, CharCount);
end;

// ---------------------------------------------------------------------------
// Get and Put
// ---------------------------------------------------------------------------

// Positions F for a Get/Put of Position (0: the current one).
function StartRecord(FileNumber: Integer; Position: Int64): TVBFile;
begin
  Result := FileFor(FileNumber, omBinary or omRandom);
  if Position < 0 then
    VBRaise(63);
  if Result.Mode = omRandom then
  begin
    if Position > 0 then
      Result.Pos := (Position - 1) * Result.RecLen
    else
      Result.Pos := (Result.Pos + Result.RecLen - 1) div Result.RecLen * Result.RecLen;
    Result.LastRecord := Result.Pos div Result.RecLen + 1;
  end
  else if Position > 0 then
    Result.Pos := Position - 1;
end;

procedure PutData(FileNumber: Integer; Position: Int64; const Data: array of Byte; Count: Integer);
var
  F: TVBFile;
  Pad: TBytes;
  Start: Int64;
begin
  F := StartRecord(FileNumber, Position);
  if F.Mode = omRandom then
  begin
    if Count > F.RecLen then
      VBRaise(59);
    Start := F.Pos;
    F.WriteBytes(Data, Count);
    // A record keeps its whole length; the rest of a new one is zeros.
    if (Count < F.RecLen) and (F.Size < Start + F.RecLen) then
    begin
      SetLength(Pad, F.RecLen - Count);
      FillChar(Pad[0], Length(Pad), 0);
      F.WriteBytes(Pad, Length(Pad));
    end;
    F.Pos := Start + F.RecLen;
  end
  else
    F.WriteBytes(Data, Count);
end;

procedure GetData(FileNumber: Integer; Position: Int64; var Data; Count: Integer);
var
  F: TVBFile;
  Start: Int64;
begin
  F := StartRecord(FileNumber, Position);
  if (F.Mode = omRandom) and (Count > F.RecLen) then
    VBRaise(59);
  Start := F.Pos;
  F.GetFailed := F.ReadBytesAt(Data, Count) < Count;
  if F.Mode = omRandom then
    F.Pos := Start + F.RecLen;
end;

function ValueBytes(const Value; Count: Integer): TBytes;
begin
  Result := nil;
  SetLength(Result, Count);
  Move(Value, Result[0], Count);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Byte);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 1), 1);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Boolean);
var
  W: SmallInt;
begin
  if Value then W := -1 else W := 0;
  PutData(FileNumber, Position, ValueBytes(W, 2), 2);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: SmallInt);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 2), 2);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Integer);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 4), 4);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Int64);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 8), 8);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Single);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 4), 4);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Double);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 8), 8);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Currency);
begin
  PutData(FileNumber, Position, ValueBytes(Value, 8), 8);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: TDateTime);
var
  D: Double;
begin
  D := Value;
  PutData(FileNumber, Position, ValueBytes(D, 8), 8);
end;

// A variable-length string: its ANSI bytes; in Random mode after a 2-byte
// length.
function StringRecord(FileNumber: Integer; const Value: string; Prefix: Boolean): TBytes;
var
  A: TBytes;
  N: Integer;
begin
  A := StrToAnsiBytes(Value);
  if not Prefix then
  begin
    Result := A;
    Exit;
  end;
  N := Length(A);
  if N > 65535 then
    VBRaise(59);
  SetLength(Result, N + 2);
  Result[0] := Byte(N and $FF);
  Result[1] := Byte(N shr 8);
  if N > 0 then
    Move(A[0], Result[2], N);
end;

procedure VBPut(FileNumber: Integer; Position: Int64; const Value: string);
var
  B: TBytes;
begin
  B := StringRecord(FileNumber, Value, FileOf(FileNumber).Mode = omRandom);
  PutData(FileNumber, Position, B, Length(B));
end;

// A Variant: its 2-byte VarType, then the value (strings with a length).
procedure VBPut(FileNumber: Integer; Position: Int64; const Value: Variant);
var
  B, Data: TBytes;
  Code: SmallInt;
  T: Word;
  I16: SmallInt;
  I32: Integer;
  D: Double;
  S: Single;
  C: Currency;
begin
  T := VType(Value);
  Code := SmallInt(VarType(Value));
  SetLength(Data, 0);
  case Code of
    vbEmpty, vbNull: ;
    vbInteger, vbBoolean:
      begin
        if T = varBoolean then
        begin
          if TVarData(Value).VBoolean then I16 := -1 else I16 := 0;
        end
        else
          I16 := CInt(Value);
        Data := ValueBytes(I16, 2);
      end;
    vbLong:
      begin
        I32 := CLng(Value);
        Data := ValueBytes(I32, 4);
      end;
    vbSingle:
      begin
        S := CSng(Value);
        Data := ValueBytes(S, 4);
      end;
    vbDouble, vbDate:
      begin
        D := VarToDbl(Value);
        Data := ValueBytes(D, 8);
      end;
    vbCurrency:
      begin
        C := CCur(Value);
        Data := ValueBytes(C, 8);
      end;
    vbByte:
      begin
        SetLength(Data, 1);
        Data[0] := CByte(Value);
      end;
    vbString: Data := StringRecord(FileNumber, VarStrValue(Value), True);
    vbError:
      begin
        I32 := Integer(TVarData(Value).VError);
        Data := ValueBytes(I32, 4);
      end;
  else
    VBRaise(458);
  end;
  SetLength(B, 2 + Length(Data));
  Move(Code, B[0], 2);
  if Length(Data) > 0 then
    Move(Data[0], B[2], Length(Data));
  PutData(FileNumber, Position, B, Length(B));
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Byte);
begin
  GetData(FileNumber, Position, Value, 1);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Boolean);
var
  W: SmallInt;
begin
  GetData(FileNumber, Position, W, 2);
  Value := W <> 0;
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: SmallInt);
begin
  GetData(FileNumber, Position, Value, 2);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Integer);
begin
  GetData(FileNumber, Position, Value, 4);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Int64);
begin
  GetData(FileNumber, Position, Value, 8);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Single);
begin
  GetData(FileNumber, Position, Value, 4);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Double);
begin
  GetData(FileNumber, Position, Value, 8);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Currency);
begin
  GetData(FileNumber, Position, Value, 8);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: TDateTime);
var
  D: Double;
begin
  GetData(FileNumber, Position, D, 8);
  Value := D;
end;

// Reads a string: in Random mode its 2-byte length and bytes, in Binary as
// many bytes as Value holds characters.
procedure ReadStringAt(F: TVBFile; var Value: string; Prefixed: Boolean);
var
  Len: Word;
  B: TBytes;
  N: Integer;
begin
  if Prefixed then
  begin
    Len := 0;
    if F.ReadBytesAt(Len, 2) < 2 then
    begin
      F.GetFailed := True;
      Value := '';
      Exit;
    end;
    N := Len;
  end
  else
    N := Length(Value);
  SetLength(B, N);
  if N > 0 then
    F.GetFailed := F.ReadBytesAt(B[0], N) < N
  else
    F.GetFailed := False;
  Value := AnsiBytesToStr(B, N);
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: string);
var
  F: TVBFile;
  Start: Int64;
begin
  F := StartRecord(FileNumber, Position);
  Start := F.Pos;
  ReadStringAt(F, Value, F.Mode = omRandom);
  if F.Mode = omRandom then
    F.Pos := Start + F.RecLen;
end;

procedure VBGet(FileNumber: Integer; Position: Int64; var Value: Variant);
var
  F: TVBFile;
  Start: Int64;
  Code: SmallInt;
  I16: SmallInt;
  I32: Integer;
  S: Single;
  D: Double;
  C: Currency;
  B: Byte;
  Txt: string;
begin
  F := StartRecord(FileNumber, Position);
  Start := F.Pos;
  Code := 0;
  F.GetFailed := F.ReadBytesAt(Code, 2) < 2;
  if not F.GetFailed then
    case Code of
      vbEmpty: Value := Empty;
      vbNull: Value := Null;
      vbInteger:
        begin
          F.GetFailed := F.ReadBytesAt(I16, 2) < 2;
          Value := I16;
        end;
      vbBoolean:
        begin
          F.GetFailed := F.ReadBytesAt(I16, 2) < 2;
          Value := I16 <> 0;
        end;
      vbLong:
        begin
          F.GetFailed := F.ReadBytesAt(I32, 4) < 4;
          Value := I32;
        end;
      vbSingle:
        begin
          F.GetFailed := F.ReadBytesAt(S, 4) < 4;
          Value := S;
        end;
      vbDouble, vbDate:
        begin
          F.GetFailed := F.ReadBytesAt(D, 8) < 8;
          if Code = vbDate then Value := VarFromDateTime(D) else Value := D;
        end;
      vbCurrency:
        begin
          F.GetFailed := F.ReadBytesAt(C, 8) < 8;
          Value := C;
        end;
      vbByte:
        begin
          F.GetFailed := F.ReadBytesAt(B, 1) < 1;
          Value := B;
        end;
      vbString:
        begin
          ReadStringAt(F, Txt, True);
          Value := Txt;
        end;
      vbError:
        begin
          F.GetFailed := F.ReadBytesAt(I32, 4) < 4;
          VarClear(Value);
          TVarData(Value).VType := varError;
          TVarData(Value).VError := HRESULT(I32);
        end;
    else
      VBRaise(458);
    end;
  if F.Mode = omRandom then
    F.Pos := Start + F.RecLen;
end;

procedure VBGetFixed(FileNumber: Integer; Position: Int64; var Value: string; Length: Integer);
var
  B: TBytes;
begin
  if Length < 0 then
    VBRaise(5);
  SetLength(B, Length + 1);
  GetData(FileNumber, Position, B[0], Length);
  Value := AnsiBytesToStr(B, Length);
end;

procedure VBPutFixed(FileNumber: Integer; Position: Int64; const Value: string; Length: Integer);
var
  B: TBytes;
begin
  if Length < 0 then
    VBRaise(5);
  B := StrToAnsiBytes(FixedStr(Value, Length));
  PutData(FileNumber, Position, B, Length);
end;

procedure VBGetBuffer(FileNumber: Integer; Position: Int64; var Buffer; Count: Integer);
begin
  GetData(FileNumber, Position, Buffer, Count);
end;

procedure VBPutBuffer(FileNumber: Integer; Position: Int64; const Buffer; Count: Integer);
begin
  PutData(FileNumber, Position, ValueBytes(Buffer, Count), Count);
end;

function VBEOF(FileNumber: Integer): Boolean;
var
  F: TVBFile;
begin
  F := FileOf(FileNumber);
  case F.Mode of
    omInput: Result := F.AtEnd;
    omBinary, omRandom: Result := F.GetFailed;
  else
    Result := True;
  end;
end;

function VBLOF(FileNumber: Integer): Integer;
begin
  Result := Integer(FileOf(FileNumber).Size);
end;

function VBLoc(FileNumber: Integer): Integer;
var
  F: TVBFile;
begin
  F := FileOf(FileNumber);
  case F.Mode of
    omRandom: Result := Integer(F.LastRecord);
    omBinary: Result := Integer(F.Pos);
  else
    Result := Integer((F.Pos + 127) div 128);
  end;
end;

function VBSeek(FileNumber: Integer): Integer;
var
  F: TVBFile;
begin
  F := FileOf(FileNumber);
  if F.Mode = omRandom then
    Result := Integer(F.Pos div F.RecLen + 1)
  else
    Result := Integer(F.Pos + 1);
end;

procedure VBSeek(FileNumber: Integer; Position: Int64);
var
  F: TVBFile;
begin
  F := FileOf(FileNumber);
  if Position < 1 then
    VBRaise(63);
  if F.Mode = omRandom then
    F.SeekTo((Position - 1) * F.RecLen)
  else
    F.SeekTo(Position - 1);
  F.GetFailed := False;
end;

function LOF(FileNumber: Integer): Integer;
begin
  Result := VBLOF(FileNumber);
end;

function Loc(FileNumber: Integer): Integer;
begin
  Result := VBLoc(FileNumber);
end;

function FileAttr(FileNumber: Integer; ReturnType: Integer): Integer;
var
  F: TVBFile;
begin
  F := FileOf(FileNumber);
  if ReturnType = 1 then
    Result := F.Mode
  else if ReturnType = 2 then
    Result := Integer(F.Handle)
  else
  begin
    VBRaise(5);
    Result := 0;
  end;
end;

// ---------------------------------------------------------------------------
// The file system
// ---------------------------------------------------------------------------

// Whether N from I on matches M from J on; N and M are folded.
function MaskMatchAt(const N, M: string; I, J: Integer): Boolean;
begin
  while J <= Length(M) do
  begin
    if M[J] = '*' then
    begin
      while (J <= Length(M)) and (M[J] = '*') do
        Inc(J);
      if J > Length(M) then
      begin
        Result := True;
        Exit;
      end;
      while I <= Length(N) do
      begin
        if MaskMatchAt(N, M, I, J) then
        begin
          Result := True;
          Exit;
        end;
        Inc(I);
      end;
      Result := False;
      Exit;
    end;
    if I > Length(N) then
    begin
      Result := False;
      Exit;
    end;
    if (M[J] <> '?') and (M[J] <> N[I]) then
    begin
      Result := False;
      Exit;
    end;
    Inc(I);
    Inc(J);
  end;
  Result := I > Length(N);
end;

// Wildcards as Windows reads them, without regard to case.
function MatchMask(const Name, Mask: string): Boolean;
var
  N, M: string;
begin
  N := FoldText(Name);
  M := FoldText(Mask);
  if (M = '*.*') or (M = '') then
    M := '*';
  // "name.*" also matches a name without an extension.
  if (Length(M) > 2) and (Copy(M, Length(M) - 1, 2) = '.*') and (Pos('.', N) = 0) then
    M := Copy(M, 1, Length(M) - 2);
  Result := MaskMatchAt(N, M, 1, 1);
end;

procedure SortNames(var A: TStringDynArray);
var
  I, J: Integer;
  X: string;
begin
  for I := 1 to High(A) do
  begin
    X := A[I];
    J := I - 1;
    while (J >= 0) and (CompareBinary(FoldText(A[J]), FoldText(X)) > 0) do
    begin
      A[J + 1] := A[J];
      Dec(J);
    end;
    A[J + 1] := X;
  end;
end;

// Entries of Folder matching Mask: files, and directories when asked for.
function ListFolder(const Folder, Mask: string; WantDirs, WantHidden: Boolean): TStringDynArray;
var
  SR: TVBSearchRec;
  N: Integer;
  Name: string;
  IsDir, Hidden: Boolean;
begin
  Result := nil;
  N := 0;
  if FindFirst(Folder + '*', faAnyFile, SR) = 0 then
  begin
    try
      repeat
        Name := string(SR.Name);
        IsDir := (SR.Attr and faDirectory) <> 0;
        Hidden := ((SR.Attr and vbHidden) <> 0) and (Name <> '.') and (Name <> '..');
        if (IsDir and not WantDirs) or (Hidden and not WantHidden) then
          Continue;
        if MatchMask(Name, Mask) then
        begin
          SetLength(Result, N + 1);
          Result[N] := Name;
          Inc(N);
        end;
      until FindNext(SR) <> 0;
    finally
      FindClose(SR);
    end;
  end;
  SortNames(Result);
end;

function Dir(const PathName: string; Attributes: Integer): string;
var
  Folder, Mask: string;
begin
  Folder := ExtractFilePath(PathName);
  Mask := ExtractFileName(PathName);
  if (Folder <> '') and not DirectoryExists(Folder) then
  begin
    DirMatches := nil;
    DirNext := 0;
    Result := '';
    Exit;
  end;
  DirMatches := ListFolder(Folder, Mask, (Attributes and vbDirectory) <> 0,
    (Attributes and (vbHidden or vbSystem)) <> 0);
  DirNext := 0;
  Result := Dir;
end;

function Dir: string;
begin
  if DirNext < 0 then
    VBRaise(5);
  if DirNext > High(DirMatches) then
    Result := ''
  else
  begin
    Result := DirMatches[DirNext];
    Inc(DirNext);
  end;
end;

function FileLen(const PathName: string): Integer;
var
  H: THandle;
begin
  if not FileExists(PathName) then
    VBRaise(53);
  H := FileOpen(PathName, fmOpenRead or fmShareDenyNone);
  if H = THandle(-1) then
    VBRaise(75);
  try
    Result := Integer(FileSeek(H, Int64(0), 2));
  finally
    FileClose(H);
  end;
end;

function FileDateTime(const PathName: string): TDateTime;
begin
  if not FileExists(PathName) and not DirectoryExists(PathName) then
    VBRaise(53);
  if not FileAge(PathName, Result) then
    VBRaise(53);
  Result := WholeSeconds(Result);
end;

procedure Kill(const PathName: string);
var
  Folder: string;
  Names: TStringDynArray;
  I: Integer;
begin
  Folder := ExtractFilePath(PathName);
  Names := ListFolder(Folder, ExtractFileName(PathName), False, False);
  if Length(Names) = 0 then
    VBRaise(53);
  for I := 0 to High(Names) do
    if not DeleteFile(Folder + Names[I]) then
      VBRaise(75);
end;

procedure FileCopy(const Source, Destination: string);
var
  Src, Dst: THandle;
  Buf: array of Byte;
  N: Integer;
begin
  if not FileExists(Source) then
    VBRaise(53);
  if (ExtractFileDir(ExpandFileName(Destination)) <> '') and
     not DirectoryExists(ExtractFileDir(ExpandFileName(Destination))) then
    VBRaise(76);
  Src := FileOpen(Source, fmOpenRead or fmShareDenyNone);
  if Src = THandle(-1) then
    VBRaise(70);
  try
    Dst := FileCreate(Destination);
    if Dst = THandle(-1) then
      VBRaise(75);
    try
      SetLength(Buf, 65536);
      repeat
        N := FileRead(Src, Buf[0], Length(Buf));
        if N > 0 then
          if FileWrite(Dst, Buf[0], N) <> N then
            VBRaise(61);
      until N <= 0;
    finally
      FileClose(Dst);
    end;
  finally
    FileClose(Src);
  end;
end;

procedure NameFile(const OldPathName, NewPathName: string);
begin
  if not FileExists(OldPathName) and not DirectoryExists(OldPathName) then
    VBRaise(53);
  if FileExists(NewPathName) or DirectoryExists(NewPathName) then
    VBRaise(58);
  if not RenameFile(OldPathName, NewPathName) then
    VBRaise(75);
end;

procedure MkDir(const Path: string);
var
  Parent: string;
begin
  if Path = '' then
    VBRaise(5);
  if DirectoryExists(Path) or FileExists(Path) then
    VBRaise(75);
  Parent := ExtractFileDir(ExcludeTrailingPathDelimiter(ExpandFileName(Path)));
  if (Parent <> '') and not DirectoryExists(Parent) then
    VBRaise(76);
  if not CreateDir(Path) then
    VBRaise(75);
end;

procedure RmDir(const Path: string);
begin
  if Path = '' then
    VBRaise(5);
  if not DirectoryExists(Path) then
    VBRaise(76);
  if not RemoveDir(Path) then
    VBRaise(75);
end;

procedure ChDir(const Path: string);
begin
  if Path = '' then
    VBRaise(5);
  if not DirectoryExists(Path) or not SetCurrentDir(Path) then
    VBRaise(76);
end;

procedure ChDrive(const Drive: string);
begin
  {$IFDEF MSWINDOWS}
  if Drive = '' then
    Exit;
  if not SetCurrentDir(Drive[1] + ':') then
    VBRaise(68);
  {$ENDIF}
end;

function CurDir: string;
begin
  Result := string(GetCurrentDir);
end;

function CurDir(const Drive: string): string;
{$IFDEF MSWINDOWS}
var
  Old: string;
{$ENDIF}
begin
  {$IFDEF MSWINDOWS}
  if Drive = '' then
  begin
    Result := CurDir;
    Exit;
  end;
  Old := GetCurrentDir;
  if not SetCurrentDir(Drive[1] + ':') then
    VBRaise(68);
  Result := GetCurrentDir;
  SetCurrentDir(Old);
  {$ELSE}
  Result := CurDir;
  {$ENDIF}
end;

function GetAttr(const PathName: string): Integer;
var
  A: Integer;
begin
  if not FileExists(PathName) and not DirectoryExists(PathName) then
    VBRaise(53);
  A := FileGetAttr(PathName);
  if A < 0 then
    VBRaise(53);
  Result := A and (vbReadOnly or vbHidden or vbSystem or vbDirectory or vbArchive);
end;

procedure SetAttr(const PathName: string; Attributes: Integer);
{$IFDEF FPC}{$IFDEF UNIX}
var
  St: Stat;
  Mode: TMode;
  U: RawByteString;
{$ENDIF}{$ENDIF}
begin
  if not FileExists(PathName) and not DirectoryExists(PathName) then
    VBRaise(53);
  {$IFDEF MSWINDOWS}
  if FileSetAttr(PathName, Attributes and (vbReadOnly or vbHidden or vbSystem or vbArchive)) <> 0 then
    VBRaise(75);
  {$ELSE}
  {$IFDEF FPC}{$IFDEF UNIX}
  // Only the read-only attribute means something here: the write bits.
  U := UTF8Encode(PathName);
  if FpStat(PAnsiChar(U), St) <> 0 then
    VBRaise(53);
  Mode := St.st_mode and $FFF;
  if (Attributes and vbReadOnly) <> 0 then
    Mode := Mode and not TMode($92)
  else
    Mode := Mode or $80;
  if FpChmod(PAnsiChar(U), Mode) <> 0 then
    VBRaise(75);
  {$ENDIF}{$ENDIF}
  {$ENDIF}
end;

// ===========================================================================
// Collection and Dictionary
// ===========================================================================

function TVBEnumerator.MoveNext: Boolean;
begin
  Inc(FIndex);
  Result := FIndex < Length(FValues);
end;

function TVBEnumerator.GetCurrent: Variant;
begin
  Result := FValues[FIndex];
end;

constructor TVBHash.Create;
begin
  inherited Create;
  Clear;
end;

procedure TVBHash.Clear;
var
  I: Integer;
begin
  SetLength(FBuckets, 16);
  for I := 0 to High(FBuckets) do
    FBuckets[I] := -1;
  SetLength(FEntries, 0);
  FCount := 0;
  FFree := -1;
end;

function TVBHash.Slot(const Key: string): Integer;
var
  H: Cardinal;
  I: Integer;
begin
  H := 2166136261;
  for I := 1 to Length(Key) do
    H := (H xor Ord(Key[I])) * 16777619;
  Result := Integer(H mod Cardinal(Length(FBuckets)));
end;

procedure TVBHash.Grow;
var
  I, S: Integer;
begin
  SetLength(FBuckets, Length(FBuckets) * 4);
  for I := 0 to High(FBuckets) do
    FBuckets[I] := -1;
  for I := 0 to High(FEntries) do
    if FEntries[I].Node <> nil then
    begin
      S := Slot(FEntries[I].Key);
      FEntries[I].Next := FBuckets[S];
      FBuckets[S] := I;
    end;
end;

function TVBHash.Find(const Key: string): TObject;
var
  I: Integer;
begin
  I := FBuckets[Slot(Key)];
  while I >= 0 do
  begin
    if FEntries[I].Key = Key then
    begin
      Result := FEntries[I].Node;
      Exit;
    end;
    I := FEntries[I].Next;
  end;
  Result := nil;
end;

procedure TVBHash.Put(const Key: string; Node: TObject);
var
  I, S: Integer;
begin
  I := FBuckets[Slot(Key)];
  while I >= 0 do
  begin
    if FEntries[I].Key = Key then
    begin
      FEntries[I].Node := Node;
      Exit;
    end;
    I := FEntries[I].Next;
  end;
  if FCount >= 2 * Length(FBuckets) then
    Grow;
  if FFree >= 0 then
  begin
    I := FFree;
    FFree := FEntries[I].Next;
  end
  else
  begin
    I := Length(FEntries);
    SetLength(FEntries, I + 1);
  end;
  S := Slot(Key);
  FEntries[I].Key := Key;
  FEntries[I].Node := Node;
  FEntries[I].Next := FBuckets[S];
  FBuckets[S] := I;
  Inc(FCount);
end;

procedure TVBHash.Remove(const Key: string);
var
  I, Prev, S: Integer;
begin
  S := Slot(Key);
  I := FBuckets[S];
  Prev := -1;
  while I >= 0 do
  begin
    if FEntries[I].Key = Key then
    begin
      if Prev < 0 then
        FBuckets[S] := FEntries[I].Next
      else
        FEntries[Prev].Next := FEntries[I].Next;
      FEntries[I].Key := '';
      FEntries[I].Node := nil;
      FEntries[I].Next := FFree;
      FFree := I;
      Dec(FCount);
      Exit;
    end;
    Prev := I;
    I := FEntries[I].Next;
  end;
end;

constructor Collection.Create;
begin
  inherited Create;
  FKeys := TVBHash.Create;
end;

destructor Collection.Destroy;
var
  I: Integer;
begin
  for I := 0 to FCount - 1 do
    FNodes[I].Free;
  FKeys.Free;
  inherited Destroy;
end;

function Collection.GetCount: Integer;
begin
  Result := FCount;
end;

// The 0-based place of an item: 9 for a number out of range, 5 for a key
// that is not there.
function Collection.IndexOf(const IndexOrKey: Variant): Integer;
var
  Node: TObject;
  N: Integer;
begin
  if IsStrType(VType(IndexOrKey)) then
  begin
    Node := FKeys.Find(FoldText(VarStrValue(IndexOrKey)));
    if Node = nil then
      VBRaise(5);
    for N := 0 to FCount - 1 do
      if FNodes[N] = Node then
      begin
        Result := N;
        Exit;
      end;
    VBRaise(5);
  end;
  if not (IsNumType(VType(IndexOrKey)) or (VType(IndexOrKey) = varBoolean)) then
    VBRaise(13);
  N := CLng(IndexOrKey);
  if (N < 1) or (N > FCount) then
    VBRaise(9);
  Result := N - 1;
end;

function Collection.GetItem(const IndexOrKey: Variant): Variant;
var
  Node: TObject;
begin
  if IsStrType(VType(IndexOrKey)) then
  begin
    Node := FKeys.Find(FoldText(VarStrValue(IndexOrKey)));
    if Node = nil then
      VBRaise(5);
    Result := TVBCollectionNode(Node).Value;
  end
  else
    Result := FNodes[IndexOf(IndexOrKey)].Value;
end;

procedure Collection.Insert(At: Integer; const Item: Variant; const Key: Variant);
var
  Node: TVBCollectionNode;
  K: string;
  I: Integer;
begin
  K := '';
  if IsGiven(Key) then
  begin
    if not IsStrType(VType(Key)) then
      VBRaise(13);
    K := VarStrValue(Key);
    if FKeys.Find(FoldText(K)) <> nil then
      VBRaise(457);
  end;
  Node := TVBCollectionNode.Create;
  Node.Value := Item;
  Node.Key := K;
  if IsGiven(Key) then
    FKeys.Put(FoldText(K), Node);
  if FCount = Length(FNodes) then
    SetLength(FNodes, 2 * FCount + 4);
  for I := FCount downto At + 1 do
    FNodes[I] := FNodes[I - 1];
  FNodes[At] := Node;
  Inc(FCount);
end;

procedure Collection.Add(const Item: Variant);
begin
  Add(Item, Missing, Missing, Missing);
end;

procedure Collection.Add(const Item: Variant; const Key: Variant);
begin
  Add(Item, Key, Missing, Missing);
end;

procedure Collection.Add(const Item: Variant; const Key, Before: Variant);
begin
  Add(Item, Key, Before, Missing);
end;

procedure Collection.Add(const Item: Variant; const Key, Before, After: Variant);
var
  At: Integer;
begin
  if IsGiven(Before) and IsGiven(After) then
    VBRaise(5);
  if IsGiven(Before) then
    At := IndexOf(Before)
  else if IsGiven(After) then
    At := IndexOf(After) + 1
  else
    At := FCount;
  Insert(At, Item, Key);
end;

procedure Collection.Add(Item: TObject);
begin
  Add(VarFromObject(Item), Missing, Missing, Missing);
end;

procedure Collection.Add(Item: TObject; const Key: Variant);
begin
  Add(VarFromObject(Item), Key, Missing, Missing);
end;

procedure Collection.Add(Item: TObject; const Key, Before: Variant);
begin
  Add(VarFromObject(Item), Key, Before, Missing);
end;

procedure Collection.Add(Item: TObject; const Key, Before, After: Variant);
begin
  Add(VarFromObject(Item), Key, Before, After);
end;

procedure Collection.Remove(const IndexOrKey: Variant);
var
  At, I: Integer;
  Node: TVBCollectionNode;
begin
  At := IndexOf(IndexOrKey);
  Node := FNodes[At];
  if Node.Key <> '' then
    FKeys.Remove(FoldText(Node.Key))
  else if FKeys.Find(FoldText(Node.Key)) = Node then
    FKeys.Remove('');
  for I := At to FCount - 2 do
    FNodes[I] := FNodes[I + 1];
  Dec(FCount);
  FNodes[FCount] := nil;
  Node.Free;
end;

function Collection.GetEnumerator: TVBEnumerator;
var
  I: Integer;
begin
  Result := TVBEnumerator.Create;
  SetLength(Result.FValues, FCount);
  for I := 0 to FCount - 1 do
    Result.FValues[I] := FNodes[I].Value;
  Result.FIndex := -1;
end;

constructor Dictionary.Create;
begin
  inherited Create;
  FIndex := TVBHash.Create;
  FCompareMode := vbBinaryCompare;
end;

destructor Dictionary.Destroy;
begin
  RemoveAll;
  FIndex.Free;
  inherited Destroy;
end;

// The identity of a key: strings by text (folded in text mode), numbers by
// value whatever their subtype, objects by reference.
function Dictionary.KeyText(const Key: Variant): string;
var
  T: Word;
  D: Double;
begin
  T := VType(Key);
  if IsStrType(T) then
  begin
    if FCompareMode = vbBinaryCompare then
      Result := 'S' + VarStrValue(Key)
    else
      Result := 'S' + FoldText(VarStrValue(Key));
  end
  else if IsNumType(T) then
  begin
    if IsIntType(T) then
      Result := 'N' + IntToStrVB(VarIntValue(Key))
    else
    begin
      D := VarToDbl(Key);
      if (System.Frac(D) = 0) and (System.Abs(D) < 9.0E15) then
        Result := 'N' + IntToStrVB(System.Trunc(D))
      else
        Result := 'N' + string(FloatToStrF(D, ffExponent, 17, 0, InvariantFS));
    end;
  end
  else
    case T of
      varEmpty: Result := 'E';
      varNull: Result := 'U';
      varBoolean: if TVarData(Key).VBoolean then Result := 'B1' else Result := 'B0';
      varDate: Result := 'D' + string(FloatToStrF(TVarData(Key).VDate, ffExponent, 17, 0, InvariantFS));
      varError: Result := 'R' + IntToStrVB(Integer(TVarData(Key).VError));
    else
      if IsObjVar(Key) then
        Result := 'O' + IntToStrVB(NativeInt(TVarData(Key).VPointer))
      else
      begin
        VBRaise(13);
        Result := '';
      end;
    end;
end;

function Dictionary.FindNode(const Key: Variant): TVBDictNode;
begin
  Result := TVBDictNode(FIndex.Find(KeyText(Key)));
end;

function Dictionary.NewNode(const Key, Item: Variant): TVBDictNode;
begin
  Result := TVBDictNode.Create;
  Result.Key := Key;
  Result.Value := Item;
  FIndex.Put(KeyText(Key), Result);
  if FCount = Length(FNodes) then
    SetLength(FNodes, 2 * FCount + 4);
  FNodes[FCount] := Result;
  Inc(FCount);
end;

procedure Dictionary.Add(const Key, Item: Variant);
begin
  if FindNode(Key) <> nil then
    VBRaise(457);
  NewNode(Key, Item);
end;

procedure Dictionary.Add(const Key: Variant; Item: TObject);
begin
  Add(Key, VarFromObject(Item));
end;

function Dictionary.Exists(const Key: Variant): Boolean;
begin
  Result := FindNode(Key) <> nil;
end;

function Dictionary.GetItem(const Key: Variant): Variant;
var
  Node: TVBDictNode;
begin
  Node := FindNode(Key);
  if Node = nil then
    Node := NewNode(Key, Empty);
  Result := Node.Value;
end;

procedure Dictionary.SetItem(const Key: Variant; const Value: Variant);
var
  Node: TVBDictNode;
begin
  Node := FindNode(Key);
  if Node = nil then
    NewNode(Key, Value)
  else
    Node.Value := Value;
end;

procedure Dictionary.SetKey(const OldKey: Variant; const NewKey: Variant);
var
  Node, Other: TVBDictNode;
begin
  Node := FindNode(OldKey);
  if Node = nil then
    VBRaise(32811);
  Other := FindNode(NewKey);
  if (Other <> nil) and (Other <> Node) then
    VBRaise(457);
  FIndex.Remove(KeyText(OldKey));
  Node.Key := NewKey;
  FIndex.Put(KeyText(NewKey), Node);
end;

function Dictionary.GetCount: Integer;
begin
  Result := FCount;
end;

procedure Dictionary.SetCompareMode(Value: Integer);
begin
  if Value < 0 then
    VBRaise(5);
  if FCount > 0 then
    VBRaise(5);
  FCompareMode := Value;
end;

function Dictionary.Items: Variant;
var
  I: Integer;
begin
  Result := VarArrayCreate([0, FCount - 1], varVariant);
  for I := 0 to FCount - 1 do
    Result[I] := FNodes[I].Value;
end;

function Dictionary.Keys: Variant;
var
  I: Integer;
begin
  Result := VarArrayCreate([0, FCount - 1], varVariant);
  for I := 0 to FCount - 1 do
    Result[I] := FNodes[I].Key;
end;

procedure Dictionary.Remove(const Key: Variant);
var
  Node: TVBDictNode;
  I, At: Integer;
begin
  Node := FindNode(Key);
  if Node = nil then
    VBRaise(32811);
  FIndex.Remove(KeyText(Key));
  At := 0;
  while FNodes[At] <> Node do
    Inc(At);
  for I := At to FCount - 2 do
    FNodes[I] := FNodes[I + 1];
  Dec(FCount);
  FNodes[FCount] := nil;
  Node.Free;
end;

procedure Dictionary.RemoveAll;
var
  I: Integer;
begin
  for I := 0 to FCount - 1 do
    FNodes[I].Free;
  SetLength(FNodes, 0);
  FCount := 0;
  FIndex.Clear;
end;

function Dictionary.GetEnumerator: TVBEnumerator;
var
  I: Integer;
begin
  Result := TVBEnumerator.Create;
  SetLength(Result.FValues, FCount);
  for I := 0 to FCount - 1 do
    Result.FValues[I] := FNodes[I].Key;
  Result.FIndex := -1;
end;

initialization
  {$IFDEF FPC}
  InvariantFS := DefaultFormatSettings;
  {$ELSE}
  InvariantFS := TFormatSettings.Create('en-US');
  {$ENDIF}
  InvariantFS.DecimalSeparator := '.';
  InvariantFS.ThousandSeparator := ',';
  ObjectVarType := TVBObjectVarType.Create;
  PrintVarType := TVBPrintVarType.Create;

finalization
  VBClose;
  if TheDebug <> nil then
    TheDebug.Flush;
  FreeAndNil(TheDebug);
  FreeAndNil(TheErr);
  FreeAndNil(TheApp);
  FreeAndNil(PrintVarType);
  FreeAndNil(ObjectVarType);
end.
