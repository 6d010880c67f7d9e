{ Reads Delphi text form files with Free Pascal's own reader
  (ObjectTextToBinary, as the IDE and the compiler's resource step do) and
  names each one it cannot read. Usage: dfmcheck FILE...
  Exit status 0 when every file reads, 1 otherwise. }
program dfmcheck;

{$mode delphi}

uses
  SysUtils, Classes;

var
  i, failed: Integer;
  text, binary: TMemoryStream;
begin
  failed := 0;
  for i := 1 to ParamCount do
  begin
    text := TMemoryStream.Create;
    binary := TMemoryStream.Create;
    try
      try
        text.LoadFromFile(ParamStr(i));
        ObjectTextToBinary(text, binary);
        if binary.Size = 0 then
          raise Exception.Create('nothing read');
      except
        on E: Exception do
        begin
          WriteLn(ParamStr(i), ': ', E.Message);
          Inc(failed);
        end;
      end;
    finally
      text.Free;
      binary.Free;
    end;
  end;
  if failed > 0 then
    Halt(1);
end.
