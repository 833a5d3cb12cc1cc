package org.vornrace;

/** An activity class without any host method, for the failure paths. */
public class EmptyActivity {
}
