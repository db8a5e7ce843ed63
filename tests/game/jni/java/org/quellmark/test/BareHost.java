package org.quellmark.test;

// A host class with none of the host methods.
public class BareHost {
    public static int unrelated() { return 1; }
}
