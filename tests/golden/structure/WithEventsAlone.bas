WithEvents Button As Foo
