Implements IFoo
