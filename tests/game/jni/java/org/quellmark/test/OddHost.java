package org.quellmark.test;

// A host class whose methods carry the right names with other descriptors: none of them may be
// called.
public class OddHost {
    public static int calls = 0;

    public static void showIntertitial(int unused) { ++calls; }
    public static void showBuyItem(long pack) { ++calls; }
    public static void showAdmob() { ++calls; }
    public static void showText(char[] text) { ++calls; }
    public static int isConnected() { ++calls; return 1; }
    public void openRate() { ++calls; }
}
